#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class MainMenu;
}

namespace scenes {

// The main menu's start cut scene: a root "StartCutScene", inactive until the
// menu activates it, holding the cut-scene camera, the cut-scene bus, one
// blend-list camera per angle of data/menu_cut_scene.json, and its own canvas
// (over the menu's) with the captions and the Skip button "skippBtn" bound to
// MainMenu::ClickSkippScene. Its MenuCutScene plays the angles; its
// CutScenePlayer shows each angle's caption. Sets the menu's StartCutScene
// and skippBtn and answers the root.
engine::GameObject* BuildMenuCutScene(engine::Scene& scene, game::MainMenu& menu);

}  // namespace scenes
