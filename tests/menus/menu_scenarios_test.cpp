// The menu screens driven through the headless game by scenario scripts on a
// fresh data folder: first launch (the start cut scene skipped or watched), the garage with and without the try-it
// offer, the level map and the weather picker.

#include "../support/headless_game_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_run::RunScenario;

class MenuScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScenario, RunsToItsEnd) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(MenuScenarios, MenuScenario,
                         ::testing::Values("menu_first_launch.jsonl", "menu_cut_scene_end.jsonl", "menu_garage.jsonl", "menu_garage_no_try.jsonl",
                                           "menu_level_map.jsonl", "menu_weather.jsonl"),
                         [](const auto& info) {
                           std::string name(info.param);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
