/*
 * Drives a headless game with the JSON lines that Driver accepts and calls PauseTheLevel on the
 * splash, in a running level and again while that level is paused. Its result says whether a pause
 * was started, and the time scale shows whether the level stopped and resumed.
 */
#include "app/background_pause.h"
#include "app/driver.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Leaving the window pauses a level as its pause button does; in the menus
// there is nothing to press.
TEST(BackgroundPauseTest, ALevelPausesThroughItsPausePanelAndTheMenusAreLeftAlone) {
  const test_support::ScopedTempDir temp("background");
  CommandLine options;
  options.headless = true;
  options.dataDir = (temp.path() / "data").string();
  GameApp game(options);
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  Driver driver(game);
  // A reply without an "ok" field counts as a failure too, so a step that went wrong is reported
  // with its own line and answer.
  auto run = [&driver](const std::string& line) {
    const Driver::Json answer = driver.HandleLine(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
  };
  run(R"({"cmd":"ads","fill":false})");
  run(R"({"cmd":"advance","seconds":2})");
  EXPECT_FALSE(PauseTheLevel(game.engine())) << "the splash has no pause button";

  run(R"({"cmd":"set_pref","key":"SelectedMode","int":0})");
  run(R"({"cmd":"set_pref","key":"SelectedLevel","int":0})");
  run(R"({"cmd":"load_scene","name":"CitySunny"})");
  run(R"({"cmd":"until","path":"GamePause","timeout":60})");
  run(R"({"cmd":"advance","seconds":6})");  // past the intro, whose fader takes the clicks
  ASSERT_TRUE(PauseTheLevel(game.engine()));
  run(R"({"cmd":"until","path":"PanelPause","timeout":10})");
  EXPECT_LT(engine::Time::timeScale(), 0.01f);
  // The second call must not act as a toggle: the panel stays up, and the click on ResumeGame
  // below is what brings the time scale back to 1.
  EXPECT_FALSE(PauseTheLevel(game.engine())) << "already paused: nothing more";
  run(R"({"cmd":"click","path":"ResumeGame"})");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace app
