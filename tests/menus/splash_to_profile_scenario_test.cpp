/*
 * Runs a scripted scenario without a display and expects exit code 0 and no failed step in its
 * output.
 */
#include "../support/headless_game_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SplashToProfileScenario, TheSplashHandsOverToTheProfileScreen) {
  std::string out;
  EXPECT_EQ(test_run::RunScenario("splash_to_profile.jsonl", out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

}  // namespace
