// Leaving a level: Next, Restart and Home through the loading screen, with
// their events and interstitial switches.

#include "hud_fixture.h"

#include "menus/load_scene_manager.h"
#include "platform/services/player_prefs.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using hud_test::HudTest;

// One row per level exit. Levels count from 0, and event is the exact name expected: the level
// number followed by a 1, so level 8 in City mode gives Next_CityLevel_81.
struct NextCase {
  const char* label;
  int mode;
  int level;
  int nextLevel;
  const char* event;
  bool interstitial;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// NextCase; without it a failed case prints as raw bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.label; }

class HudNextTest : public HudTest, public ::testing::WithParamInterface<NextCase> {};

// Next logs its event with the level just played, then advances the saved
// level (the tenth wraps to the first) and reloads the same scene.
TEST_P(HudNextTest, NextAdvancesTheLevelAndReloadsTheScene) {
  const NextCase& c = GetParam();
  // The interstitial switch is the text "True" or "False", not a bool.
  Launch({c.mode, c.level, {}, {{"InterNextClick", c.interstitial ? "True" : "False"}}});
  Hud().ActiveCompletePanel();
  // Events hands over what was logged and empties the list, so the comparison after the click sees
  // nothing from the launch.
  Events();
  // Next reloads the scene under the same name, so a changed instance ID is what tells the new HUD
  // from the old one.
  const std::uint64_t before = Hud().GetInstanceID();

  ASSERT_TRUE(Click("Next"));
  EXPECT_EQ(Events(), std::vector<std::string>{c.event});
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), c.nextLevel);
  EXPECT_EQ(Hud().loading->nextSceneName, hud_test::kLevelScene);
  EXPECT_TRUE(Active("loading"));
  EXPECT_EQ(Hud().loading->ShowInter, c.interstitial);
  EXPECT_EQ(Facade().CountdownsRunning(), c.interstitial ? 1 : 0);
  EXPECT_TRUE(Took(Sound().UI_Source, game::SoundManager::ButtonClick1));

  // The loading screen takes the taps; a second Next from code is refused too.
  EXPECT_FALSE(Click("Next"));
  // Calls the handler directly, past the covered button. Were it accepted, a run from level 0
  // would save 2 instead of 1.
  Hud().Next();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), c.nextLevel);
  EXPECT_TRUE(Events().empty());

  // The instance is tested first because Hud() is of no use while the scenes change over.
  ASSERT_TRUE(RunUntil([&] { return game::TUiManager::Instance && Hud().GetInstanceID() != before; }, 30.0));
  EXPECT_EQ(ActiveScene(), hud_test::kLevelScene);
  Frames(2);
  EXPECT_EQ(Manager().currentLevel, c.nextLevel);
}

// Level 8 moves on to 9 without wrapping, while level 9 goes back to 0.
INSTANTIATE_TEST_SUITE_P(
    Hud, HudNextTest,
    ::testing::Values(NextCase{"CityFirst", 0, 0, 1, "Next_CityLevel_01", false},
                      NextCase{"CityEighth", 0, 8, 9, "Next_CityLevel_81", true},
                      NextCase{"OffRoadLastWraps", 1, 9, 0, "Next_OffroadLevel_91", false}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.label); });

// One way out of a level. remoteSwitch is the key that turns on the interstitial for that button,
// and scene is where the loading screen must lead.
struct LeaveCase {
  const char* label;
  const char* button;  // on the panel below
  const char* panel;
  int mode;
  const char* remoteSwitch;
  bool interstitial;
  const char* scene;
  const char* event;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.label; }

class HudLeaveTest : public HudTest, public ::testing::WithParamInterface<LeaveCase> {};

// Restart and Home give the game its time back, name their scene, ask for
// the interstitial when switched on, and go through the loading screen.
TEST_P(HudLeaveTest, LeavesThroughTheLoadingScreen) {
  const LeaveCase& c = GetParam();
  Launch({c.mode, 2, {{"SelectedVehicle", 0}}, {{c.remoteSwitch, c.interstitial ? "True" : "False"}}});
  // The std::string makes this compare text; two const char pointers would compare addresses.
  if (std::string(c.panel) == "PanelPause") {
    ASSERT_TRUE(Click("GamePause"));
    EXPECT_EQ(TimeScale(), game::TUiManager::kPausedTimeScale);
  } else {
    Hud().ActiveCompletePanel();
  }
  Events();

  // Both panels have a Restart and a Home button, so the button is looked up under its own panel
  // and not by name alone.
  engine::GameObject* panel = std::string(c.panel) == "PanelPause" ? Hud().PanelPause.get() : Hud().LevelCompletePanel.get();
  ASSERT_TRUE(Click(*panel->Find(c.button)));
  EXPECT_EQ(Events(), std::vector<std::string>{c.event});
  EXPECT_EQ(Hud().loading->nextSceneName, c.scene);
  EXPECT_TRUE(Active("loading"));
  EXPECT_EQ(Hud().loading->ShowInter, c.interstitial);
  EXPECT_EQ(Facade().CountdownsRunning(), c.interstitial ? 1 : 0);
  // With an interstitial the countdown already holds the game at 0; otherwise the scale must be
  // back at 1, also when leaving from the slowed pause screen.
  EXPECT_EQ(TimeScale(), c.interstitial ? 0.f : 1.f);
  EXPECT_TRUE(Took(Sound().UI_Source, game::SoundManager::ButtonClick1));

  const std::uint64_t before = Hud().GetInstanceID();
  // Home ends with no HUD and Restart with a new one, so either sign means that the old scene is
  // gone.
  ASSERT_TRUE(RunUntil([&] { return !game::TUiManager::Instance || Hud().GetInstanceID() != before; }, 30.0));
  Frames(2);
  EXPECT_EQ(ActiveScene(), c.scene);
  EXPECT_EQ(TimeScale(), 1.f);
}

// Both buttons run once with and once without an interstitial. The level is 2 throughout, hence
// the 21 ending the event names.
INSTANTIATE_TEST_SUITE_P(
    Hud, HudLeaveTest,
    ::testing::Values(
        LeaveCase{"RestartFromPause", "Restart", "PanelPause", 0, "InterRestartClick", false, hud_test::kLevelScene,
                  "Restart_CityLevel_21"},
        LeaveCase{"RestartOffRoadWithInterstitial", "Restart", "LevelCompletePanel", 1, "InterRestartClick", true,
                  hud_test::kLevelScene, "Restart_OffroadLevel_21"},
        LeaveCase{"HomeFromPauseWithInterstitial", "Home", "PanelPause", 0, "InterHomeClick", true, "MainMenu",
                  "Home_CityLevel_21"},
        LeaveCase{"HomeOffRoadFromComplete", "Home", "LevelCompletePanel", 1, "InterHomeClick", false, "MainMenu",
                  "Home_OffroadLevel_21"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.label); });

}  // namespace
