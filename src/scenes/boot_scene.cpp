/*
 * Creates the services object that outlives scene loads, and a camera tagged as main.
 */
#include "scenes/boot_scene.h"

#include "platform/core/engine.h"

namespace scenes {

void BuildBootScene(engine::Scene&) {
  auto* services = engine::GameObject::Create("Services");
  engine::DontDestroyOnLoad(services);
  engine::GameObject::Create("Main Camera")->tag = "MainCamera";
}

}  // namespace scenes
