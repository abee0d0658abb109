/*
 * Checks the reading of level and bus files against the shipped data, against good files broken
 * one way at a time, and against a folder holding a damaged file. The refusal tests patch a good
 * document in memory and search the error text for the field at fault, so a change to the wording
 * of those messages can fail them. The folder test instead points BUSGAME_ASSETS at a temporary
 * tree. That variable belongs to the whole process, so it has to be unset before another test
 * looks for the shipped files.
 */
#include "scenes/level_data.h"

#include "platform/core/engine.h"
#include "scenes/asset_paths.h"
#include "scenes/level_data_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Uses EXPECT because a gtest ASSERT can't return from a function that yields a value. If the file
// can't be loaded, the failure is recorded and an empty object goes back to the caller.
json GoodLevel() {
  std::optional<json> file = scenes::LoadDataFile("data/levels/city_0.json");
  EXPECT_TRUE(file.has_value());
  return file.value_or(json::object());
}

// Reads the data as mode 0, level 0 and returns the refusal message, or an empty string when the
// level is accepted. Seats and sizes come from the built-in bus, so edits to the bus file don't
// affect the cases that use this.
std::string ReadError(const json& data) {
  std::string error;
  const auto level = scenes::ReadLevelData(data, "levels/test.json", 0, 0, scenes::DefaultBusData(), error);
  return level ? std::string() : error;
}

TEST(LevelData, EveryShippedLevelReadsCleanly) {
  engine::Engine e;
  // Only the echo is turned off; the lines are still collected for the check at the end of the
  // test.
  e.log.echo = false;
  const scenes::BusData bus = scenes::LoadBusData();
  EXPECT_EQ(bus.seats.size(), 10u);
  bool fuelIn[2] = {false, false};
  for (int mode : {0, 1}) {
    const scenes::ModeLevels set = scenes::LoadModeLevels(mode, bus);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(set.problems.empty()) << set.problems.front();
    ASSERT_EQ(set.levels.size(), static_cast<std::size_t>(scenes::kMaxLevelsPerMode));
    for (std::size_t i = 0; i < set.levels.size(); ++i) {
      EXPECT_EQ(set.levels[i].index, static_cast<int>(i));
      // Strictly fewer than the seats: with ten seats a level may carry nine passengers at most.
      EXPECT_LT(set.levels[i].passengers, static_cast<int>(bus.seats.size()));
      if (i > 0) {
        EXPECT_GT(set.levels[i].reward, set.levels[i - 1].reward) << "rewards grow with the level";
      }
      // Gathers over the whole mode, so one level with a fuel station is enough.
      fuelIn[mode] |= set.levels[i].fuel.has_value();
    }
  }
  EXPECT_TRUE(fuelIn[0] && fuelIn[1]) << "each mode has a level with a fuel station";
  // Taken after the bus and both modes have loaded, so a warning from any of those reads fails the
  // test.
  for (const engine::LogLine& line : e.log.TakeLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

// Each case breaks one field of a good level; the message names the file and the field.
TEST(LevelData, BadFilesAreRefusedNamingTheField) {
  // The first text only labels a failure, while the last is a piece of the message the reader must
  // give.
  struct Case {
    const char* what;
    json patch;  // JSON patch operations on city_0
    const char* field;
  };
  // An empty patch path replaces the whole document, and json::array keeps each patch a list even
  // when it holds one operation. Some cases need two operations to break just one rule. The
  // drop-off order case moves the pick-up zone to a stretch along x, so its size turns from 20
  // along z to 20 along x. The off-centre drop-off is centred at z 217 and 4 deep, so it covers
  // only 215 to 219.
  const Case cases[] = {
      {"not an object", json::array({{{"op", "replace"}, {"path", ""}, {"value", json::array()}}}), "must be an object"},
      {"missing reward", json::array({{{"op", "remove"}, {"path", "/reward"}}}), "reward: missing"},
      {"reward as text", json::array({{{"op", "replace"}, {"path", "/reward"}, {"value", "100"}}}), "reward: must be a whole"},
      {"negative passengers", json::array({{{"op", "replace"}, {"path", "/passengers"}, {"value", -1}}}), "passengers"},
      {"too many passengers for the seats",
       json::array({{{"op", "replace"}, {"path", "/passengers"}, {"value", 12}}}), "passengers: must be fewer than"},
      {"waiting count differs", json::array({{{"op", "remove"}, {"path", "/pickup/waiting/0"}}}), "pickup.waiting"},
      {"diagonal road", json::array({{{"op", "replace"}, {"path", "/route/1"}, {"value", {30, 220}}}}),
       "route: segment 0"},
      {"turn too tight for the segment",
       json::array({{{"op", "replace"}, {"path", "/route/2"}, {"value", {10, 220}}}}), "too short for its turns"},
      {"corner is not [x, z]", json::array({{{"op", "replace"}, {"path", "/route/0"}, {"value", {0, 0, 0}}}}), "route[0]"},
      {"zone in a turn",
       json::array({{{"op", "replace"}, {"path", "/pickup/zone/center"}, {"value", {0, 2.5, 212}}}}),
       "pickup.zone: must lie inside the road on a straight stretch"},
      {"zone too short for the bus",
       json::array({{{"op", "replace"}, {"path", "/pickup/zone/size"}, {"value", {8, 5, 12}}}}), "pickup.zone: is 12"},
      {"zone off the centre line",
       json::array({{{"op", "replace"}, {"path", "/dropoff/zone/center"}, {"value", {96, 2.5, 217}}},
                    {{"op", "replace"}, {"path", "/dropoff/zone/size"}, {"value", {20, 5, 4}}}}),
       "dropoff.zone: must hold the bus on the road's centre line"},
      {"zone below the roof", json::array({{{"op", "replace"}, {"path", "/pickup/zone/size"}, {"value", {8, 2, 20}}}}),
       "above the bus's roof"},
      {"drop-off before pick-up",
       json::array({{{"op", "replace"}, {"path", "/pickup/zone/center"}, {"value", {110, 2.5, 220}}},
                    {{"op", "replace"}, {"path", "/pickup/zone/size"}, {"value", {20, 5, 8}}}}),
       "dropoff.zone: must come further along the road"},
      {"start across the road", json::array({{{"op", "replace"}, {"path", "/start/heading"}, {"value", 90}}}), "start:"},
      {"passenger waits on the road",
       json::array({{{"op", "replace"}, {"path", "/pickup/waiting/1"}, {"value", {0, 0, 80}}}}),
       "pickup.waiting[1]: must be beside the road"},
      {"passenger waits ahead of the walk's start",
       json::array({{{"op", "replace"}, {"path", "/pickup/waiting/0"}, {"value", {-7, 0, 88}}}}),
       "pickup.waiting[0]: must stand at least 1 m behind"},
      {"checkpoint off the road",
       json::array({{{"op", "replace"}, {"path", "/checkpoints/0"}, {"value", {40, 1.5, 40}}}}), "checkpoints[0]"},
      {"point with text", json::array({{{"op", "replace"}, {"path", "/checkpoints/0"}, {"value", {0, "up", 40}}}}),
       "checkpoints[0]: must be [x, y, z]"},
      {"intro shots without time", json::array({{{"op", "replace"}, {"path", "/intro/time"}, {"value", 0}}}),
       "intro.time"},
      {"fuel pump across the road",
       json::array({{{"op", "add"},
                     {"path", "/fuel"},
                     {"value",
                      {{"zone", {{"center", {0, 2.5, 140}}, {"size", {8, 5, 20}}}},
                       {"pump", {{"position", {0, 0, 150}}, {"heading", 90}}},
                       {"topCamera", {{"position", {10, 10, 140}}, {"lookAt", {0, 0, 140}}}}}}}}),
       "fuel.pump"},
      {"traffic not an object", json::array({{{"op", "replace"}, {"path", "/traffic"}, {"value", 3}}}), "traffic"},
      {"negative vehicles", json::array({{{"op", "replace"}, {"path", "/traffic/vehicles"}, {"value", -2}}}),
       "traffic.vehicles"},
      {"a crowd of pedestrians", json::array({{{"op", "replace"}, {"path", "/traffic/pedestrians"}, {"value", 5000}}}),
       "traffic.pedestrians"},
  };
  const json good = GoodLevel();
  // The unpatched level must pass first; otherwise a refusal below could come from the base file
  // and not from the patch.
  ASSERT_EQ(ReadError(good), "");
  for (const Case& c : cases) {
    // patch returns a changed copy, so the cases don't build on one another. A level wrongly
    // accepted gives an empty string, which fails both searches below.
    const std::string error = ReadError(good.patch(c.patch));
    EXPECT_NE(error.find("levels/test.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.what << ": " << error;
  }
}

TEST(LevelData, BadBusFilesAreRefused) {
  std::optional<json> good = scenes::LoadDataFile(scenes::kBusFile);
  ASSERT_TRUE(good);
  std::string error;
  EXPECT_TRUE(scenes::ReadBusData(*good, "bus.json", error)) << error;
  // Each entry pairs a patch on the shipped bus file with the text its refusal must contain.
  const std::pair<json, const char*> cases[] = {
      {json::array({{{"op", "replace"}, {"path", "/seats"}, {"value", json::array({{0, 1, 0}})}}}), "seats"},
      {json::array({{{"op", "replace"}, {"path", "/seats/3"}, {"value", {0, 1, 30}}}}), "seats[3]"},
      {json::array({{{"op", "replace"}, {"path", "/paths/long/4"}, {"value", {-3, 0, -5}}}}), "paths.long"},
      {json::array({{{"op", "remove"}, {"path", "/door"}}}), "door: missing"},
  };
  for (const auto& [patch, field] : cases) {
    // One string serves all the cases, so a message left from the last one could otherwise satisfy
    // the search.
    error.clear();
    EXPECT_FALSE(scenes::ReadBusData(good->patch(patch), "bus.json", error));
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

// A damaged file in the middle of a mode: its index plays the first good level, the run goes on.
TEST(LevelData, ADamagedFileIsLeftOutAndItsIndexStillPlays) {
  // The process id keeps test runs going on at the same time apart, and remove_all clears what an
  // earlier run with the same id left.
  const fs::path dir = fs::temp_directory_path() / ("busgame-levels-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data/levels");
  // Copied while BUSGAME_ASSETS is still unset, since AssetPath has to find the shipped files
  // here. No file of the other mode is copied, which sets up the built-in level check below.
  for (const char* name : {"city_0.json", "city_2.json", "bus.json"})
    fs::copy_file(scenes::AssetPath(std::string("data/levels/") + name), dir / "data/levels" / name);
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // anything is loaded.
  std::ofstream(dir / "data/levels/city_1.json") << "{\"reward\": 1,";  // cut short
  ::setenv("BUSGAME_ASSETS", dir.c_str(), 1);
  engine::Engine e;
  e.log.echo = false;
  const scenes::ModeLevels set = scenes::LoadModeLevels(0, scenes::LoadBusData());
  const scenes::ModeLevels none = scenes::LoadModeLevels(1, scenes::LoadBusData());
  ::unsetenv("BUSGAME_ASSETS");
  // The loaded sets are held in memory, so the folder can go before the checks, and an ASSERT that
  // returns early leaves nothing behind.
  fs::remove_all(dir);

  ASSERT_EQ(set.levels.size(), 3u);
  ASSERT_EQ(set.problems.size(), 1u);
  EXPECT_NE(set.problems[0].find("city_1.json"), std::string::npos) << set.problems[0];
  EXPECT_EQ(set.levels[1].index, 1);
  EXPECT_EQ(set.levels[1].reward, set.levels[0].reward) << "index 1 plays level 0";
  // Level 2 stays at its own index and does not move down into the gap.
  EXPECT_GT(set.levels[2].reward, set.levels[0].reward);
  ASSERT_EQ(none.levels.size(), 1u) << "a mode without files plays the built-in level";
  EXPECT_EQ(none.levels[0].file, "built-in level");
}

// The built-in level is made in code and not read from JSON, so it goes straight to
// CheckLevelData. An empty message means no problem was found.
TEST(LevelData, TheBuiltInLevelPassesItsOwnChecks) {
  const scenes::BusData bus = scenes::DefaultBusData();
  for (int mode : {0, 1}) {
    const scenes::LevelData level = scenes::FallbackLevel(mode, 0, bus);
    const scenes::LevelProblem problem = scenes::CheckLevelData(level, bus);
    EXPECT_EQ(problem.message, "") << problem.field;
  }
}

}  // namespace
