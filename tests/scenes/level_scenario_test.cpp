// Levels played end to end by the autopilot, through the headless game on a
// fresh data folder: the first and the last of each mode, Restart and Home,
// a speeding fine on an early and a later level, a cut scene and a railway
// crossing.

#include "../support/headless_game_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_run::RunScenario;

class LevelScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelScenario, TheAutopilotCompletesTheLevel) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(LevelScenarios, LevelScenario,
                         ::testing::Values("city_level_0.jsonl", "offroad_level_0.jsonl", "city_level_0_restart_home.jsonl",
                                           "city_level_1_speeding.jsonl", "city_level_2_cut_scene.jsonl",
                                           "offroad_level_2_crossing.jsonl", "city_level_4_speeding.jsonl",
                                           "city_level_9.jsonl", "offroad_level_9.jsonl"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
