// The main menu's start: the first-run coins, the choice between the start
// cut scene, the daily reward and the main menu screen, and the panels over
// the main menu screen.

#include "main_menu_fixture.h"

#include "platform/media/audio_source.h"
#include "state/sound_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace menus_test {
namespace {

// Also false when there is no sound manager or no bgm source.
bool MusicPlaying() {
  game::SoundManager* sound = game::SoundManager::Instance;
  return sound && sound->bgm && sound->bgm->isPlaying();
}

TEST_F(MainMenuTest, FirstStartGrants200CoinsOnceAndLaterStartsKeepTheBalance) {
  OpenMenu();
  EXPECT_EQ(Pref("Cash"), 200);
  EXPECT_EQ(Pref("isfirtTime"), 1);
  EXPECT_EQ(TextOf("CashText"), "200") << "the counter shows the grant at once";
  EXPECT_TRUE(LoggedEvent("MainMenu"));

  // 150 tells a kept balance from a repeated grant, which would give 200 or 350. The second
  // OpenMenu reloads the scene in the same run, with the preferences kept.
  SetPref("Cash", 150);
  OpenMenu();
  EXPECT_EQ(Pref("Cash"), 150);
  EXPECT_EQ(TextOf("CashText"), "150");
}

// One way into the menu and the panel it must show. The name becomes the test's suffix; shown must
// match one of the three panel names in the test exactly, as it is compared as text.
struct OpeningCase {
  const char* name;
  bool fromSplash;
  bool dailyReward;
  const char* shown;  // what the player sees first
};

// Takes the parameter through WithParamInterface because MainMenuTest already derives from the
// framework's Test; TestWithParam would bring in a second one.
class MainMenuOpeningTest : public MainMenuTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MainMenuOpeningTest, ShowsTheCutSceneTheDailyRewardOrTheMenu) {
  const OpeningCase& c = GetParam();
  // OpenMenu turns this interstitial off by default. It is switched on here so that finding none
  // asked for below says something about the opening itself.
  OpenMenu({c.fromSplash, c.dailyReward, {{"InterMMCutSceneEnd", "True"}}});
  for (const char* panel : {"StartCutScene", "DailyRewardPanel", "mainMenuPanel"})
    EXPECT_EQ(Active(panel), std::string(panel) == c.shown) << panel;
  EXPECT_EQ(Active("skippBtn"), c.fromSplash);
  EXPECT_EQ(Active("topCash"), std::string(c.shown) == "mainMenuPanel");
  EXPECT_EQ(MusicPlaying(), std::string(c.shown) == "mainMenuPanel") << "the menu music starts with the menu screen";
  // The mark is cleared only once the menu screen shows. Otherwise it keeps what OpenMenu stored:
  // 1 for both splash cases, 0 for FromALevelWithReward.
  EXPECT_EQ(Pref("FromSplash"), std::string(c.shown) == "mainMenuPanel" ? 0 : int{c.fromSplash});
  Frames(1);
  EXPECT_FALSE(InterstitialAsked()) << "only the end of the cut scene asks for one";
}

// All four combinations of the two flags: coming from the splash outranks a waiting reward, which
// decides only between the other two.
INSTANTIATE_TEST_SUITE_P(MainMenuOpenings, MainMenuOpeningTest,
                         ::testing::Values(OpeningCase{"FromSplash", true, false, "StartCutScene"},
                                           OpeningCase{"FromSplashWithReward", true, true, "StartCutScene"},
                                           OpeningCase{"FromALevel", false, false, "mainMenuPanel"},
                                           OpeningCase{"FromALevelWithReward", false, true, "DailyRewardPanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, SkipEndsTheCutSceneOnceWithItsInterstitialAndOffersTheDailyReward) {
  // Splash, reward and interstitial are all on, so a single Skip has to bring up both the advert
  // and the reward panel.
  OpenMenu({true, true, {{"InterMMCutSceneEnd", "True"}}});
  ASSERT_TRUE(Click("skippBtn"));
  Frames(1);
  EXPECT_FALSE(Active("StartCutScene"));
  EXPECT_FALSE(Active("skippBtn"));
  EXPECT_FALSE(Click("skippBtn")) << "Skip hides itself, so it acts once";
  EXPECT_TRUE(Active("mobileDrag"));
  EXPECT_TRUE(Active("mmCamera"));
  EXPECT_TRUE(Active("timelineBus"));
  EXPECT_TRUE(InterstitialAsked());
  EXPECT_TRUE(Active("DailyRewardPanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  EXPECT_EQ(Pref("FromSplash"), 1) << "the splash mark stays until the menu screen shows";

  Net().CloseNow();
  ASSERT_TRUE(RunUntil([this] { return !InterstitialAsked(); }));
  // The condition itself taps, once per frame, and the first accepted tap ends the wait, so the
  // reward is claimed once.
  ASSERT_TRUE(RunUntil([this] { return Click("ClaimDailyReward"); }, 40.0));
  ASSERT_TRUE(Click("CloseDailyReward"));
  EXPECT_FALSE(Active("DailyRewardPanel"));
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_EQ(Pref("FromSplash"), 0);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(TextOf("CashText"), std::to_string(Pref("Cash"))) << "the counter shows the claimed coins";
  // 200 is the first-run grant, so anything above it came from the reward, whatever its amount.
  EXPECT_GT(Pref("Cash"), 200);
}

TEST_F(MainMenuTest, FreeCoinsAddFiveHundredForEachWatchedVideo) {
  OpenMenu();
  for (int video = 1; video <= 2; ++video) {
    // Retries the tap each frame, as the button may have to wait for the next video to load. The
    // balance goes from 200 to 700 and then 1200.
    ASSERT_TRUE(RunUntil([this] { return Click("ClickFreeCoins"); }));
    ASSERT_TRUE(RunUntil([video] { return Pref("Cash") == 200 + 500 * video; }, 60.0)) << "video " << video;
    EXPECT_EQ(TextOf("CashText"), std::to_string(200 + 500 * video));
  }
  // Leaves time for a late second payment to show up.
  Seconds(30.0);
  EXPECT_EQ(Pref("Cash"), 1200) << "each video pays once";

  // Only 100 below the largest int, so adding 500 must stop at the limit instead of overflowing.
  // The direct call spares a third video.
  SetPref("Cash", std::numeric_limits<int>::max() - 100);
  Menu().Add500Coin();
  EXPECT_EQ(Pref("Cash"), std::numeric_limits<int>::max()) << "a huge balance stays at the largest one";
}

// The free-coins button waits for a loaded rewarded video: with none it
// cannot be tapped, and nothing is paid.
TEST_F(MainMenuTest, FreeCoinsWithoutAVideoCannotBeTappedAndPayNothing) {
  // Must come before OpenMenu, which boots the advert services; otherwise a video could already be
  // loaded.
  Net().SetFill(false);
  OpenMenu();
  EXPECT_FALSE(Click("ClickFreeCoins"));
  Seconds(20.0);
  EXPECT_FALSE(Click("ClickFreeCoins"));
  EXPECT_EQ(Pref("Cash"), 200);
}

TEST_F(MainMenuTest, SettingsAndExitPanelsTakeTheMenuScreensPlace) {
  OpenMenu();
  ASSERT_TRUE(Click("SettingOpen"));
  EXPECT_TRUE(Active("settingPanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  ASSERT_TRUE(Click("Canvas/settingPanel/SaveClick"));
  EXPECT_FALSE(Active("settingPanel"));
  EXPECT_TRUE(Active("mainMenuPanel"));

  ASSERT_TRUE(Click("ExitClick"));
  EXPECT_TRUE(Active("exitPanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  ASSERT_TRUE(Click("NoQuit"));
  EXPECT_FALSE(Active("exitPanel"));
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(engine->quitRequested());

  // Quitting comes last: quitRequested has to be seen false after NoQuit before QuitApp raises it.
  ASSERT_TRUE(Click("ExitClick"));
  ASSERT_TRUE(Click("QuitApp"));
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace menus_test
