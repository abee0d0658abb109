#pragma once

// A run of the game on a fresh data folder: an engine with its platform
// services, media and event system, stepped in frames of 1/60 s.

#include "platform/core/engine.h"
#include "platform/media/media_context.h"
#include "platform/physics/physics_world.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace menus_test {

class SceneFlowTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_menus_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dataDir, dataDir, "", false, "menus-tests"});
    // Online, so the connectivity watch never freezes the game.
    services->network().SetOverride(true);
    engine::MediaContext::Install(*engine);
    engine->AddSubsystem<engine::PhysicsWorld>();
    events = &engine::EventSystem::Install(*engine);
  }

  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Loads build index 0 as the game does at launch.
  void Launch() {
    engine->scenes.LoadScene(0);
    engine->scenes.ProcessLoads();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(kFrame);
  }

  // Runs frames until the scene is active; the frames it took, or -1 past the limit.
  int FramesUntilScene(std::string_view name, int limit = 60 * 30) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine->Step(kFrame);
      if (ActiveScene() == name) return frame;
    }
    return -1;
  }

  std::string ActiveScene() const {
    const engine::Scene* scene = engine->scenes.GetActiveScene();
    return scene ? scene->name() : std::string();
  }

  engine::GameObject* Find(std::string_view path) const { return engine->FindGameObject(path); }

  // Presses a button as a pointer would, at once.
  ::testing::AssertionResult Click(std::string_view path) {
    engine::GameObject* object = Find(path);
    if (!object) return ::testing::AssertionFailure() << "no object " << path;
    const engine::ClickResult result = events->Click(*object);
    if (!result) return ::testing::AssertionFailure() << result.error;
    return ::testing::AssertionSuccess();
  }

  // Whether an error line containing the text was logged since the last call.
  bool LoggedError(std::string_view text) {
    bool found = false;
    for (const engine::LogLine& line : engine->log.TakeLines())
      found |= line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
    return found;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  engine::EventSystem* events = nullptr;
};

}  // namespace menus_test
