/*
 * Checks how a level's road-rules section is read: in full when good, as no rules when absent, and
 * refused with a message naming the field when broken. These tests add a known section to city_1's
 * JSON and call ReadRoadRules directly with a route built from the same JSON. Two more go through
 * the level loaders, where a bad section doesn't refuse the level: it is logged and the rules are
 * left empty.
 */
#include "scenes/level_road_rules_data.h"

#include "platform/core/engine.h"
#include "scenes/asset_paths.h"
#include "scenes/level_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// city_1 with a road-rules section that uses every part: the road runs +Z
// from the origin to z = 600, then +X.
json LevelWithRules() {
  std::optional<json> file = scenes::LoadDataFile("data/levels/city_1.json");
  EXPECT_TRUE(file.has_value());
  json level = file.value_or(json::object());
  // Replaces whatever rules the file carries, so the tests know each number while the road still
  // comes from the real level. The police stop at z = 440 lies 110 m past its camera at 330, well
  // over the 30 m required.
  level["roadRules"] = json::parse(R"({
    "signs": [{"at": [0, 0, 250], "sign": 11}, {"at": [100, 0, 600], "sign": 9}],
    "speedCameras": [{"at": [0, 0, 330], "policeStop": [0, 0, 440]}],
    "checkpointGroups": [{"rings": [[0, 1.5, 100], [0, 1.5, 150]]}],
    "countdown": {"seconds": 90}
  })");
  return level;
}

// Takes the route straight from the JSON, so the rules can be tested without reading a whole
// level. Corners are [x, z] pairs. The keys are read without checks, so route, road.width and
// road.turnRadius have to be there.
scenes::LevelRoute RouteOf(const json& level) {
  scenes::LevelRoute route;
  for (const json& c : level["route"]) route.corners.emplace_back(c[0].get<float>(), c[1].get<float>());
  route.width = level["road"]["width"].get<float>();
  route.turnRadius = level["road"]["turnRadius"].get<float>();
  return route;
}

TEST(LevelRoadRules, AGoodSectionIsReadInFull) {
  const json level = LevelWithRules();
  std::string error;
  const auto rules = scenes::ReadRoadRules(level, "levels/test.json", RouteOf(level), error);
  // Only a refusal leaves the optional empty, and then error holds the reason.
  ASSERT_TRUE(rules) << error;
  ASSERT_EQ(rules->signs.size(), 2u);
  EXPECT_EQ(rules->signs[1].sign, 9);
  ASSERT_EQ(rules->speedCameras.size(), 1u);
  EXPECT_EQ(rules->speedCameras[0].policeStop, glm::vec3(0.f, 0.f, 440.f));
  ASSERT_EQ(rules->checkpointGroups.size(), 1u);
  EXPECT_EQ(rules->checkpointGroups[0].size(), 2u);
  EXPECT_EQ(rules->countdownSeconds, 90.f);

  // Zones face the way the road runs where they stand.
  const auto alongX = scenes::RoadRuleZone(RouteOf(level), {100.f, 0.f, 600.f}, scenes::kSignZoneDepth);
  ASSERT_TRUE(alongX);
  // Past the corner at z = 600 the road runs along +X. The box isn't rotated but laid along the
  // axes, so its depth is found in the x size here; on the first stretch it would be in z.
  EXPECT_EQ(alongX->forward, glm::vec3(1.f, 0.f, 0.f));
  EXPECT_FLOAT_EQ(alongX->box.size().x, scenes::kSignZoneDepth);
}

TEST(LevelRoadRules, NoSectionMeansNoRules) {
  json level = LevelWithRules();
  level.erase("roadRules");
  std::string error;
  const auto rules = scenes::ReadRoadRules(level, "levels/test.json", RouteOf(level), error);
  // A level without the section is valid: the result is present but holds no rules, unlike the
  // empty optional of a bad section.
  ASSERT_TRUE(rules);
  EXPECT_TRUE(rules->empty());
}

// Each case breaks one field; the message names the file and the field.
TEST(LevelRoadRules, BadSectionsAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    const char* pointer;
    // A null value is a marker meaning that the key is to be removed, not set to null.
    json value;
    const char* message;
  };
  // The numbers follow from the section above. The sign at z = 598 is 2 m before the corner at
  // 600, so it falls within the turn. The stop at 300 lies 30 m before its camera at 330, while
  // the first distance allowed would be 360.
  const Case cases[] = {
      {"section not an object", "/roadRules", json::array(), "levels/test.json: roadRules: must be an object"},
      {"signs not a list", "/roadRules/signs", json::object(), "roadRules.signs: must be a list"},
      {"sign number past the table", "/roadRules/signs/0/sign", 13, "roadRules.signs[0].sign"},
      {"sign number negative", "/roadRules/signs/1/sign", -1, "roadRules.signs[1].sign"},
      {"sign off the road", "/roadRules/signs/0/at", json::array({30, 0, 250}), "roadRules.signs[0].at: must lie on a straight"},
      {"sign in a turn", "/roadRules/signs/0/at", json::array({0, 0, 598}), "roadRules.signs[0].at: must lie on a straight"},
      {"camera without its stop", "/roadRules/speedCameras/0/policeStop", nullptr, "roadRules.speedCameras[0].policeStop"},
      {"stop behind its camera", "/roadRules/speedCameras/0/policeStop", json::array({0, 0, 300}),
       "roadRules.speedCameras[0].policeStop: must lie at least 30 m further"},
      {"empty checkpoint group", "/roadRules/checkpointGroups/0/rings", json::array(),
       "roadRules.checkpointGroups[0].rings: must hold 1 to"},
      {"ring off the road", "/roadRules/checkpointGroups/0/rings/1", json::array({40, 1.5, 150}),
       "roadRules.checkpointGroups[0].rings[1]: must lie on the road"},
      {"countdown of no time", "/roadRules/countdown/seconds", 0, "roadRules.countdown.seconds"},
      {"countdown as text", "/roadRules/countdown/seconds", "120", "roadRules.countdown.seconds"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new copy, so faults don't add up. To remove a key, the pointer is
    // split into the parent object and its last part, because erase works on the object that holds
    // the key.
    json level = LevelWithRules();
    if (c.value.is_null())
      level[json::json_pointer(c.pointer).parent_pointer()].erase(json::json_pointer(c.pointer).back());
    else
      level[json::json_pointer(c.pointer)] = c.value;
    std::string error;
    EXPECT_FALSE(scenes::ReadRoadRules(level, "levels/test.json", RouteOf(level), error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// A bad section is reported and the level still plays, without its rules.
TEST(LevelRoadRules, ALevelWithABadSectionPlaysWithoutIt) {
  engine::Engine e;
  e.log.echo = false;
  json level = LevelWithRules();
  // Only this one sign is wrong; the speed camera, the rings and the countdown remain good.
  level["roadRules"]["signs"][0]["sign"] = 40;
  std::string error;
  const auto data = scenes::ReadLevelData(level, "levels/test.json", 0, 1, scenes::DefaultBusData(), error);
  ASSERT_TRUE(data) << error;
  // The section is dropped as a whole, so the good parts go with the bad sign.
  EXPECT_TRUE(data->roadRules.empty());
  bool reported = false;
  // Both texts have to be in the same Error line: which field is wrong, and what that means for
  // the level.
  for (const engine::LogLine& line : e.log.TakeLines())
    reported |= line.level == engine::LogLevel::Error && line.text.find("roadRules.signs[0].sign") != std::string::npos &&
                line.text.find("plays without its road rules") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(LevelRoadRules, TheShippedLevelsCarryTheirRules) {
  engine::Engine e;
  e.log.echo = false;
  const scenes::BusData bus = scenes::LoadBusData();
  const scenes::ModeLevels city = scenes::LoadModeLevels(0, bus);
  const scenes::ModeLevels offRoad = scenes::LoadModeLevels(1, bus);
  // Checked first because the lines below index city level 1 and off-road level 0.
  ASSERT_GE(city.levels.size(), 2u);
  ASSERT_GE(offRoad.levels.size(), 1u);
  EXPECT_FALSE(city.levels[0].roadRules.signs.empty());
  EXPECT_EQ(city.levels[1].roadRules.speedCameras.size(), 1u);
  EXPECT_FALSE(offRoad.levels[0].roadRules.checkpointGroups.empty());
  EXPECT_TRUE(offRoad.levels[0].roadRules.countdownSeconds.has_value());
  // A section that was refused would leave its level playable, so the log is checked too. Warnings
  // count as failures here.
  for (const engine::LogLine& line : e.log.TakeLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
