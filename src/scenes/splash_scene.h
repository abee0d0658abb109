#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The scene the game opens with: the persistent services (once per run),
// the splash picture with the game's title, and the loading panel with its
// bar and text, run by the Splash_handler.
void BuildSplashScene(engine::Scene& scene);

}  // namespace scenes
