#pragma once

#include "platform/core/engine.h"
#include "platform/services/platform_services.h"
#include "state/ads_debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

// A launch of the game on a data folder kept for the whole test: an engine,
// its platform services and a first scene whose persistent "Services" object
// gets the components a test asks for. Quit() ends the launch; a later
// Launch() on the same folder is the next run of the same install.
class StateServicesTest : public ::testing::Test {
 protected:
  using Builder = std::function<void(engine::GameObject& services)>;
  using Prepare = std::function<void(engine::PlatformServices& services)>;

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_state_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    game::AdsDebug::SetFacadeDebugMode(true);
  }

  void TearDown() override {
    Quit();
    for (auto& cleanup : cleanups) cleanup();
    game::AdsDebug::SetFacadeDebugMode(false);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Starts a run: prepare sets the services' answers before anything asks them.
  void Launch(Builder build, Prepare prepare = {}, bool offline = false) {
    Quit();
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dataDir, dataDir, "", offline, "state-tests"});
    if (prepare) prepare(*services);
    engine->scenes.RegisterScene("Boot", [build](engine::Scene&) {
      auto* object = engine::GameObject::Create("Services");
      engine::DontDestroyOnLoad(object);
      build(*object);
    });
    engine->scenes.LoadScene(0);
    engine->scenes.ProcessLoads();
    lines.clear();
  }

  void Quit() {
    if (!engine) return;
    engine.reset();
    services = nullptr;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(1.0 / 60);
  }

  std::vector<engine::LogLine>& Lines() {
    for (engine::LogLine& line : engine->log.TakeLines()) lines.push_back(std::move(line));
    return lines;
  }

  int CountLines(engine::LogLevel level, std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : Lines())
      if (line.level == level && line.text.find(text) != std::string::npos) ++count;
    return count;
  }

  bool Logged(engine::LogLevel level, std::string_view text) { return CountLines(level, text) > 0; }

  // Counts the calls of a scene-bound event (it goes with its object).
  static std::shared_ptr<int> Count(engine::Signal<>& signal) {
    auto count = std::make_shared<int>(0);
    signal.Add([count] { ++*count; });
    return count;
  }
  // Counts the calls of a static event; the listener is removed at the end of the test.
  std::shared_ptr<int> CountStatic(engine::Signal<>& signal) {
    auto count = std::make_shared<int>(0);
    const engine::SignalToken token = signal.Add([count] { ++*count; });
    cleanups.push_back([&signal, token] { signal.Remove(token); });
    return count;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  std::vector<engine::LogLine> lines;
  std::vector<std::function<void()>> cleanups;
};

}  // namespace game_test
