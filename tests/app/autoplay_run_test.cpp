// `busgame --headless --autoplay` on a fresh install: the bot walks the menus
// from the splash to City level 0, plays it to the end and comes back to the
// main menu by Home.

#include "app/autoplay_menu_walker.h"
#include "app/game_app.h"

#include "../support/headless_game_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Before(const std::string& out, const std::string& a, const std::string& b) {
  const auto i = out.find(a), j = out.find(b);
  return i != std::string::npos && j != std::string::npos && i < j;
}

TEST(AutoplayRun, HeadlessRunCompletesALevelAndEndsAtTheMainMenu) {
  std::string out;
  ASSERT_EQ(test_run::RunHeadlessGame("--autoplay --seed 1", "autoplay", out), 0) << out;
  const char* order[] = {"scene: Profile",        "profile: saved",        "scene: MainMenu",
                         "main menu: Start",      "garage: bus selected",  "scene: LevelSelection",
                         "level map: City mode",  "level map: level 0",    "scene: WeatherSelection",
                         "weather: Sunny",        "scene: CitySunny",      "level: complete",
                         "level: Home",           "finished: back at the main menu"};
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_TRUE(Before(out, order[i - 1], order[i])) << order[i - 1] << " then " << order[i] << "\n" << out;
  EXPECT_EQ(out.find("stuck"), std::string::npos) << out;
}

}  // namespace

namespace {

class AutoplayInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("busgame-autoplay-inproc-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::CommandLine o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<app::GameApp> game;
};

// No progress within the allowed time ends the run with a message naming the scene.
TEST_F(AutoplayInProcess, ARunWithoutProgressStopsAsStuckAndSaysWhere) {
  app::AutoplayRunOptions options;
  options.menuStuckSeconds = 2.0;  // the splash alone takes longer
  std::ostringstream out;
  EXPECT_EQ(app::RunAutoplayHeadless(*game, out, options), 1);
  EXPECT_NE(out.str().find("stuck: no progress for 2 s in scene 'Splash'"), std::string::npos) << out.str();
}

// The API the demo and the window use: a step per frame and an event per change.
TEST_F(AutoplayInProcess, EachStepReportsSceneChangesAndMilestonesThroughTheCallback) {
  std::vector<app::AutoplayEvent> events;
  app::AutoplayRun run(*game, [&events](const app::AutoplayEvent& e) { events.push_back(e); });
  for (int frame = 0; frame < 60 * 30 && !run.over(); ++frame) {
    game->Frame();
    run.Step();
    if (!events.empty() && events.back().text == "profile: saved") break;
  }
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].kind, app::AutoplayEvent::Kind::Scene);
  EXPECT_EQ(events[0].text, "Splash");
  EXPECT_EQ(events[1].text, "Profile");
  EXPECT_EQ(events.back().kind, app::AutoplayEvent::Kind::Milestone);
  EXPECT_EQ(events.back().text, "profile: saved");
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i].realtime, events[i - 1].realtime);
  EXPECT_FALSE(run.over());
}

}  // namespace
