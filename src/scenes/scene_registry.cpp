#include "scenes/scene_registry.h"

#include "platform/core/engine.h"
#include "scenes/boot_scene.h"

namespace scenes {

void RegisterGameScenes(engine::Engine& engine) {
  engine.scenes.RegisterScene(kBootSceneName, BuildBootScene);
}

}  // namespace scenes
