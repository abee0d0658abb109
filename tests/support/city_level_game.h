#pragma once

// The game started headless in a fresh data folder with City level 0 loaded,
// for the tests that watch the level's HUD follow the bus in-process.

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/player_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

class CityLevelGame : public ::testing::Test {
 protected:
  // `tag` names the data folder, so suites running side by side keep apart.
  void StartCityLevel(const std::string& tag) {
    app::CommandLine o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("busgame-" + tag + "-" + std::to_string(::getpid()))).string();
    dataDir = o.dataDir;
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    Run(2.0);
    engine::PlayerPrefs::SetInt("SelectedMode", 0);
    engine::PlayerPrefs::SetInt("SelectedLevel", 0);
    ASSERT_TRUE(game->engine().scenes.LoadScene("CitySunny"));
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) game->Frame();
  }
  engine::GameObject* Find(const char* name) { return game->engine().FindGameObject(name, true); }

  std::filesystem::path dataDir;
  std::unique_ptr<app::GameApp> game;
};
