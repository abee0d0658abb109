/*
 * Runs the autoplay demo against a real headless game and reads the text it writes. The fixture
 * makes a fresh data folder and starts the game on it, and the demo then drives that game to an
 * exit code: 0 for a finished level, 1 when time runs out. A last test checks the folder maker by
 * itself.
 */
#include "app/autoplay_demo.h"
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// A started game on a fresh data folder, removed afterwards.
class AutoplayDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    dataDir = app::MakeFreshDemoDataDir(error);
    ASSERT_FALSE(dataDir.empty()) << error;
    app::CommandLine o;
    o.headless = true;
    o.dataDir = dataDir;
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->Start(error)) << error;
  }
  void TearDown() override {
    // The game goes first, so nothing is still using the folder when it is deleted.
    game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  std::string dataDir;
  std::unique_ptr<app::GameApp> game;
};

TEST_F(AutoplayDemoTest, PlaysCityLevelZeroToTheEndAndTellsEachStep) {
  std::ostringstream out;
  EXPECT_EQ(app::RunAutoplayDemo(*game, out), 0) << out.str();
  const std::string log = out.str();
  // In the order a player sees them.
  const char* steps[] = {"scene CitySunny",          "stop reached: pick-up stop", "door opens",
                         "passenger boarded",        "coins +20",                  "door closes",
                         "stop reached: drop-off stop", "passenger alighted",      "level complete: City level 0"};
  std::size_t at = 0;
  for (const char* step : steps) {
    // The search resumes where the previous step was found, so a step logged too early does not
    // count. "door closes" must come after "coins +20", for example.
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "no '" << step << "' after position " << at << " in:\n" << log;
    at = found;
  }
  EXPECT_NE(log.find("Cash 100"), std::string::npos) << log;
}

TEST_F(AutoplayDemoTest, SaysItIsStuckWhenTheLevelCannotEndInTime) {
  std::ostringstream out;
  app::AutoplayDemoOptions quick;
  // Five seconds is too short to finish the level, which forces the timeout path.
  quick.timeoutSeconds = 5.0;
  EXPECT_EQ(app::RunAutoplayDemo(*game, out, quick), 1);
  EXPECT_NE(out.str().find("stuck: the level is not complete"), std::string::npos) << out.str();
}

TEST(AutoplayDemoDataDir, IsANewEmptyFolderEachTime) {
  std::string error;
  const std::string a = app::MakeFreshDemoDataDir(error), b = app::MakeFreshDemoDataDir(error);
  ASSERT_FALSE(a.empty()) << error;
  ASSERT_FALSE(b.empty()) << error;
  EXPECT_NE(a, b);
  // is_empty throws for a missing path, so this also requires that the folder was really created.
  EXPECT_TRUE(std::filesystem::is_empty(a));
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

}  // namespace
