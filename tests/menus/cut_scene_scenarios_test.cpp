// The cut scenes driven through the headless game by scenario scripts on a
// fresh data folder: the main menu's start cut scene played through, and the
// off-road intro skipped by a rewarded video after a Later.

#include "../support/headless_game_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_run::RunScenario;

class CutSceneScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(CutSceneScenario, RunsToItsEnd) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(CutSceneScenarios, CutSceneScenario,
                         ::testing::Values("cut_scene_menu_start.jsonl", "cut_scene_offroad_intro.jsonl"),
                         [](const auto& info) {
                           std::string name(info.param);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
