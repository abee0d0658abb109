/*
 * Makes the level scenes available by name without building them: each name gets a callback that
 * runs BuildLevelScene with the mode and weather parsed from that name. The level content is
 * loaded once during registration and shared by all the callbacks. The City skyline is registered
 * as a resource built by its own function.
 */
#include "scenes/level_scene_registry.h"

#include "level/city_activator.h"
#include "level/level_resources.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/scene_flow_registry.h"

#include <cmath>
#include <string>

namespace scenes {

namespace {

constexpr int kSkylineTowers = 24;
// With the centre at z = 400 the farthest tower stands at z = 1040, within the 1300 m the ground
// plane reaches. Check a larger radius or a moved centre against that.
constexpr float kSkylineRadius = 640.f;  // m from the middle of the City levels
constexpr glm::vec2 kSkylineCentre{60.f, 400.f};  // x, z: every City road lies within 450 m of it

// The City backdrop: a ring of towers far beyond every road.
engine::GameObject* BuildCityEnvironment() {
  const LevelPalette palette = LevelPalette::For(0);
  engine::GameObject* env = engine::GameObject::Create(game::CityActivator::kCityEnvResource);
  for (int i = 0; i < kSkylineTowers; ++i) {
    const float a = glm::radians(360.f * static_cast<float>(i) / kSkylineTowers);
    // Mixes the heights so that neighbours differ: the towers go 60, 140, 220, 100, 180 m and then
    // repeat.
    const float h = 60.f + 40.f * static_cast<float>((i * 7) % 5);
    AddShape(*env, "Tower " + std::to_string(i), engine::PrimitiveMesh::Box,
             {kSkylineCentre.x + kSkylineRadius * std::sin(a), h * 0.5f, kSkylineCentre.y + kSkylineRadius * std::cos(a)}, {40.f, h, 40.f},
             palette.block[i % 3]);
  }
  return env;
}

void BuildOffroadController(engine::Scene&) { engine::GameObject::Create("OffroadController"); }

}  // namespace

void RegisterLevelScenes(engine::Engine& engine) {
  game::LevelResources::Install(engine).Register(game::CityActivator::kCityEnvResource, BuildCityEnvironment);

  const LevelSceneContent& content = LoadedLevelContent();
  for (const std::string& name : LevelSceneNames()) {
    int mode = 0;
    std::string weather;
    ParseLevelSceneName(name, mode, weather);
    // Mode and weather are captured by value because the callback outlives this loop; the content
    // is static, so a reference is enough.
    engine.scenes.RegisterScene(name, [mode, weather, &content](engine::Scene& scene) {
      BuildLevelScene(scene, mode, weather, content);
    });
  }
  engine.scenes.RegisterScene(kOffroadControllerScene, BuildOffroadController);
}

}  // namespace scenes
