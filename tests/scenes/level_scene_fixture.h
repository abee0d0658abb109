#pragma once

// A headless engine with every level scene registered, as the game has it,
// to load a level scene by name and run it frame by frame.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace level_scene_test {

constexpr double kFrame = 1.0 / 60.0;

class LevelSceneFixture : public ::testing::Test {
 protected:
  LevelSceneFixture() {
    e.log.echo = false;
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }
  void Load(const std::string& name) {
    ASSERT_TRUE(e.scenes.LoadScene(name)) << name;
    e.scenes.ProcessLoads();
    Run(0.1);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) e.Step(kFrame);
  }
  engine::GameObject* Find(const std::string& path) { return e.FindGameObject(path, true); }
  engine::Engine e;
};

}  // namespace level_scene_test
