// The cinematics section of a level file: the shipped levels' sections, and
// bad sections reported by file and field with the level playing without them.

#include "scenes/level_cinematics_data.h"

#include "platform/core/engine.h"
#include "scenes/asset_paths.h"
#include "scenes/level_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// Uses EXPECT rather than ASSERT because ASSERT can only return from a void function. A file that
// doesn't load still fails the calling test, and the empty object lets the caller go on without
// reading an empty optional.
json LevelFile(const char* name) {
  std::optional<json> file = scenes::LoadDataFile(std::string("data/levels/") + name);
  EXPECT_TRUE(file.has_value()) << name;
  return file.value_or(json::object());
}

TEST(LevelCinematics, ShippedLevelsCarryTheirSections) {
  engine::Engine e;
  e.log.echo = false;
  const scenes::BusData bus = scenes::LoadBusData();
  const scenes::ModeLevels city = scenes::LoadModeLevels(0, bus);
  const scenes::ModeLevels offRoad = scenes::LoadModeLevels(1, bus);
  // Both counts are asserted before the code below indexes up to levels[2] in each mode, so a
  // short list ends the test instead of reading past its end.
  ASSERT_GE(city.levels.size(), 3u);
  ASSERT_GE(offRoad.levels.size(), 3u);
  // A bad cinematics section does not stop its level from loading; it shows up only as an Error
  // line in the log. This check is what catches a section that was dropped. Warnings pass here.
  for (const engine::LogLine& line : e.log.TakeLines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;

  ASSERT_TRUE(city.levels[2].cinematics);
  ASSERT_EQ(city.levels[2].cinematics->cutScenes.size(), 1u);
  EXPECT_FALSE(city.levels[2].cinematics->cutScenes[0].isLong);
  EXPECT_FLOAT_EQ(city.levels[2].cinematics->cutScenes[0].sceneTime, 1.4f);
  ASSERT_TRUE(offRoad.levels[1].cinematics);
  EXPECT_EQ(offRoad.levels[1].cinematics->tunnels.size(), 1u);
  EXPECT_EQ(offRoad.levels[1].cinematics->rainZones.size(), 2u);
  ASSERT_TRUE(offRoad.levels[2].cinematics);
  EXPECT_TRUE(offRoad.levels[2].cinematics->crossing.has_value());
  // Index 2 is the highest used, which the size check above covers. The optional is asserted in
  // each round before it is dereferenced.
  for (int index = 0; index < 3; ++index) {
    const scenes::LevelData& level = offRoad.levels[static_cast<std::size_t>(index)];
    ASSERT_TRUE(level.cinematics) << level.file;
    EXPECT_GE(level.cinematics->animals.size(), 4u) << level.file;
  }
}

// Each case breaks one part of offroad_2's section (a crossing and animals)
// or adds a bad part; the error names the file and the field.
TEST(LevelCinematics, BadSectionsAreReportedAndLeftOut) {
  struct Case {
    const char* what;
    json patch;
    // Matched together with the colon that follows it in the message, so it has to be the full
    // field path, not just its beginning.
    const char* field;
  };
  // A cut scene the cases start from, with its zone around x = 130, z = 150 and one camera shot.
  // It goes into the level only through withCut, after one of its keys is changed.
  const json cut = {{"zone", {{"center", {130.0, 2.5, 150.0}}, {"size", {9, 5, 6}}}},
                    {"shots", {{{"position", {140, 10, 160}}, {"lookAt", {130, 0, 170}}}}}};
  // Copies the base cut scene, sets one key and returns a JSON patch that makes the copy the only
  // entry of cutScenes. An "add" on a key that already exists replaces it, so the broken scene is
  // at index 0 whatever the file holds. A key the base lacks, such as sceneTime, is simply added.
  auto withCut = [&](const std::string& key, const json& value) {
    json c = cut;
    c[key] = value;
    return json::array({{{"op", "add"}, {"path", "/cinematics/cutScenes"}, {"value", json::array({c})}}});
  };
  // A "replace" needs its target to exist, and patch() throws if it doesn't. The cases built with
  // it therefore rely on offroad_2 having a crossing and at least two animals; removing those from
  // the level file breaks this test.
  auto replace = [](const char* path, const json& value) {
    return json::array({{{"op", "replace"}, {"path", path}, {"value", value}}});
  };
  // The positions are tied to offroad_2's road and stops, so moving those means choosing new
  // numbers here. The last case needs two operations because the fault lies between two zones: the
  // tunnel spans z = 75 to 105 (90 plus and minus half of 30) and the rain zone z = 95 to 105,
  // wholly inside it.
  const Case cases[] = {
      {"not an object", replace("/cinematics", 3), "cinematics"},
      {"cut scene off the road", withCut("zone", {{"center", {60.0, 2.5, 200.0}}, {"size", {9, 5, 6}}}),
       "cinematics.cutScenes[0].zone"},
      {"cut scene at the pick-up stop", withCut("zone", {{"center", {0.0, 2.5, 70.0}}, {"size", {9, 5, 6}}}),
       "cinematics.cutScenes[0].zone"},
      {"cut scene where the bus starts", withCut("zone", {{"center", {0.0, 2.5, 2.0}}, {"size", {9, 5, 6}}}),
       "cinematics.cutScenes[0].zone"},
      {"cut scene without shots", withCut("shots", json::array()), "cinematics.cutScenes[0].shots"},
      {"long cut scene rolling into the drop-off",
       withCut("zone", {{"center", {152.0, 2.5, 260.0}}, {"size", {6, 5, 9}}}), "cinematics.cutScenes[0].zone"},
      {"negative scene time", withCut("sceneTime", -1), "cinematics.cutScenes[0].sceneTime"},
      {"unknown animal", replace("/cinematics/animals/0/animal", "Giraffe"), "cinematics.animals[0].animal"},
      {"state of another animal", replace("/cinematics/animals/1/state", "Run"), "cinematics.animals[1].state"},
      {"animal on the road", replace("/cinematics/animals/0/position", {0.0, 0.0, 30.0}),
       "cinematics.animals[0].position"},
      {"train too slow for the scene", replace("/cinematics/crossing/trainSpeed", 6.0), "cinematics.crossing.sceneTime"},
      {"crossing in a turn", replace("/cinematics/crossing/at", {130.0, 0.0, 125.0}), "cinematics.crossing.at"},
      {"stop zone past the rails",
       replace("/cinematics/crossing/stopZone", {{"center", {130.0, 2.5, 215.0}}, {"size", {9, 5, 8}}}),
       "cinematics.crossing.stopZone"},
      {"rain zone in a tunnel",
       json::array({{{"op", "add"}, {"path", "/cinematics/tunnels"},
                     {"value", {{{"zone", {{"center", {0.0, 3.0, 90.0}}, {"size", {9, 6, 30}}}}}}}},
                    {{"op", "add"}, {"path", "/cinematics/rainZones"},
                     {"value", {{{"zone", {{"center", {0.0, 3.0, 100.0}}, {"size", {9, 6, 10}}}}}}}}}),
       "cinematics.rainZones[0].zone"},
  };
  const json good = LevelFile("offroad_2.json");
  for (const Case& c : cases) {
    // A new engine for each case gives a new log, so an error found below comes from this case and
    // not from an earlier one. The reader is handed no engine, so one has to exist before
    // ReadLevelData runs for its errors to be seen here.
    engine::Engine e;
    e.log.echo = false;
    json data = good;
    // The "long" flag rides along with the rolling case.
    if (std::string(c.what).rfind("long", 0) == 0) {
      // The condition is a "starts with" test on the case's name, so renaming that case would
      // silently drop the flags. The patch has to come first, since it puts in the cutScenes list
      // whose entry 0 the next two lines change.
      data = data.patch(c.patch);
      data["cinematics"]["cutScenes"][0]["long"] = true;
      data["cinematics"]["cutScenes"][0]["stopBus"] = false;
    } else {
      data = data.patch(c.patch);
    }
    std::string error;
    // The numbers 1 and 2 are the mode and the index, matching the name offroad_2. The error
    // string is filled for a level that is refused as a whole; section errors go to the log
    // instead.
    const auto level =
        scenes::ReadLevelData(data, "levels/offroad_2.json", 1, 2, scenes::DefaultBusData(), error);
    ASSERT_TRUE(level.has_value()) << c.what << ": the level itself is good: " << error;
    ASSERT_TRUE(level->cinematics) << c.what;
    // One bad part empties the whole section, including the animals and the crossing that the
    // patch left alone. The optional still holds a value, so an empty section is told apart from
    // none.
    EXPECT_TRUE(level->cinematics->empty()) << c.what << ": the level plays without the section";
    // The text searched for is the file, the field and a closing colon. With the colon, the plain
    // "cinematics" of the first case can't be satisfied by an error about cinematics.cutScenes[0].
    bool named = false;
    for (const engine::LogLine& line : e.log.TakeLines())
      named |= line.level == engine::LogLevel::Error &&
               line.text.find(std::string("levels/offroad_2.json: ") + c.field + ":") != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": expected an error naming " << c.field;
  }
}

}  // namespace
