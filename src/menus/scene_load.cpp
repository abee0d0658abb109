#include "menus/scene_load.h"

#include "platform/core/engine.h"

namespace game {

void SceneLoad::Start() {
  // The engine logs a build without a second scene and nothing loads.
  if (engine::Engine* e = engine::Engine::Current()) e->scenes.LoadScene(kNextBuildIndex);
}

}  // namespace game
