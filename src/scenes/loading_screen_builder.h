#pragma once

#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {
class ControllerActivator;
class LoadSceneManager;
}  // namespace game

namespace scenes {

// A scene's UI root: "Canvas", 1920x1080 reference size.
engine::GameObject* BuildSceneCanvas(const std::string& name = "Canvas", int sortingOrder = 0);

// A loading bar under the parent: a frame with the "filler_image" inside,
// filled from the left, starting empty.
engine::Image* BuildLoadingBar(engine::GameObject& parent);

// The loading screen a menu or level scene carries: a full-screen panel over
// the canvas, named after the field that refers to it ("loading"), inactive
// until a screen activates it, with its text and bar.
game::LoadSceneManager* BuildLoadingScreen(engine::GameObject& canvas, const std::string& name = "loading");

// The overlay of a level scene that adds "OffroadController": a root object
// "ControllerActivator" with its own canvas "loading" over the level.
game::ControllerActivator* BuildControllerActivator();

}  // namespace scenes
