// Data files are read with the limits of outside JSON and only when they are
// regular files: a hostile or broken file is reported by name and left out,
// and the game plays on.

#include "platform/core/engine.h"
#include "scenes/asset_paths.h"
#include "scenes/level_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFileLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("busgame-data-limits-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data/levels");
    ::setenv("BUSGAME_ASSETS", dir.c_str(), 1);
    game.log.echo = false;
  }
  void TearDown() override {
    ::unsetenv("BUSGAME_ASSETS");
    fs::remove_all(dir);
  }
  std::string Logged() {
    std::string all;
    for (const engine::LogLine& line : game.log.TakeLines()) all += line.text + "\n";
    return all;
  }

  fs::path dir;
  engine::Engine game;
};

TEST_F(DataFileLimitsTest, HostileLevelFilesAreLeftOutByNameAndTheModeStillPlays) {
  // Put back in the real tree's assets to copy the good files from.
  ::unsetenv("BUSGAME_ASSETS");
  const fs::path real = scenes::AssetPath("data/levels");
  ::setenv("BUSGAME_ASSETS", dir.c_str(), 1);
  fs::copy_file(real / "city_0.json", dir / "data/levels/city_0.json");
  fs::copy_file(real / "bus.json", dir / "data/levels/bus.json");
  // A level whose dropoff.homePaths nests 100,000 deep: it once overflowed the stack.
  std::ofstream(dir / "data/levels/city_1.json")
      << R"({"reward": 100, "dropoff": {"homePaths": )" << std::string(100000, '[') << std::string(100000, ']')
      << "}}";
  ASSERT_EQ(::mkfifo((dir / "data/levels/city_2.json").c_str(), 0600), 0);
  std::ofstream(dir / "data/levels/city_3.json") << R"({"reward": 1e400})";

  ::alarm(60);  // a FIFO opened the old way blocks for ever
  const scenes::ModeLevels set = scenes::LoadModeLevels(0, scenes::LoadBusData());
  ::alarm(0);
  ASSERT_EQ(set.levels.size(), 4u);
  EXPECT_EQ(set.problems.size(), 3u);
  const std::string log = Logged();
  EXPECT_NE(log.find("city_1.json (it nests deeper than 64 levels)"), std::string::npos) << log;
  EXPECT_NE(log.find("city_2.json is not a regular file"), std::string::npos) << log;
  EXPECT_NE(log.find("city_3.json (a number is out of range"), std::string::npos) << log;
  for (int i = 1; i < 4; ++i) EXPECT_EQ(set.levels[i].reward, set.levels[0].reward) << "index " << i << " plays level 0";
}

TEST_F(DataFileLimitsTest, AnyDataFileRefusesWhatAReaderCannotHoldSafely) {
  std::ofstream(dir / "data/profile.json") << std::string("{\"avatars\": []}") << '\0' << "{}";
  std::ofstream(dir / "data/sounds.json") << std::string(200000, '[') << std::string(200000, ']');
  {
    std::ofstream big(dir / "data/buses.json");
  }
  fs::resize_file(dir / "data/buses.json", scenes::kMaxDataFileBytes + 1);
  fs::create_directories(dir / "data/weathers.json");

  EXPECT_FALSE(scenes::LoadDataFile("data/profile.json"));
  EXPECT_FALSE(scenes::LoadDataFile("data/sounds.json"));
  EXPECT_FALSE(scenes::LoadDataFile("data/buses.json"));
  EXPECT_FALSE(scenes::LoadDataFile("data/weathers.json"));
  EXPECT_FALSE(scenes::LoadDataFile("data/missing.json"));
  const std::string log = Logged();
  for (const char* expected : {"profile.json (it holds a NUL byte)", "sounds.json (it nests deeper than 64 levels)",
                               "buses.json is larger than", "weathers.json is a folder", "data file missing"})
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
}

}  // namespace
