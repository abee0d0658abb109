#pragma once

// An engine with the platform services on a fresh data folder, the media
// state and the UI event system, for the tests of the shared services.

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/media_context.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_state_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dir, dir, "", false, "state-test"});
    services->network().SetOverride(true);
    engine::MediaContext::Install(*engine);
    engine::EventSystem::Install(*engine);
  }

  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }

  // Whether a line of the level containing the text was written during the test.
  bool Logged(engine::LogLevel level, std::string_view text) {
    for (engine::LogLine& line : engine->log.TakeLines()) lines.push_back(std::move(line));
    for (const engine::LogLine& line : lines)
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  std::vector<engine::LogLine> lines;
};

}  // namespace game::test
