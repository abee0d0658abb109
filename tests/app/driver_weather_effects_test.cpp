/*
 * Sends weather_effects commands to a driver over a headless game and reads the result from the
 * SoundManager's rain and snow flags. The four commands run in sequence on one game, so each
 * starts from the state the last one left.
 */
#include "app/driver.h"
#include "app/game_app.h"
#include "state/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// weather_effects sets the bus's rain or snow for the next level, as the weather picker does.
TEST(DriverWeatherEffects, SetsRainOrSnowAndRefusesBoth) {
  app::CommandLine o;
  o.headless = true;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("busgame-weather-fx-" + std::to_string(::getpid()));
  o.dataDir = dir.string();
  {
    // The inner block destroys the driver and then the game before the data folder is removed.
    app::GameApp game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    app::Driver driver(game);
    ASSERT_TRUE(driver.HandleLine(R"({"cmd":"advance","seconds":1})").value("ok", false));
    auto answer = driver.HandleLine(R"({"cmd":"weather_effects","rain":true})");
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_TRUE(game::SoundManager::Instance->israinyEnv());
    EXPECT_FALSE(game::SoundManager::Instance->isSnowEnv());

    // Rain is not mentioned here, yet it must go off: a field left out counts as false.
    answer = driver.HandleLine(R"({"cmd":"weather_effects","snow":true})");
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_FALSE(game::SoundManager::Instance->israinyEnv());
    EXPECT_TRUE(game::SoundManager::Instance->isSnowEnv());

    answer = driver.HandleLine(R"({"cmd":"weather_effects","rain":true,"snow":true})");
    // The default is true, so an answer without "ok" fails the check too.
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_EQ(answer.value("error", ""), "weather_effects: rain and snow cannot both be on");
    EXPECT_TRUE(game::SoundManager::Instance->isSnowEnv());  // unchanged by the refused command

    // With both fields left out, the command clears the snow set earlier.
    answer = driver.HandleLine(R"({"cmd":"weather_effects"})");
    ASSERT_TRUE(answer.value("ok", false));
    EXPECT_FALSE(game::SoundManager::Instance->israinyEnv());
    EXPECT_FALSE(game::SoundManager::Instance->isSnowEnv());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
