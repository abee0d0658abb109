// The loading countdown before a full-screen advert and the interstitial
// cool-down check.

#include "ads_fixture.h"

#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_test {
namespace {

// Shared by the countdown tests. CountShows must be called before the request under test, as it
// counts only the shows that come after it.
class AdsCountdownTest : public AdsTest {
 protected:
  std::string Display() { return Facade()._LoadingAdStuff._CountdownDisplay->text; }
  // Counts the interstitials the manager shows from now on.
  void CountShows() {
    // The handler captures its own copy of the shared pointer, so the counter outlives the fixture
    // member and a later CountShows cannot disturb it.
    shown = std::make_shared<int>(0);
    Facade().OnShowInterstitialAd.Add([count = shown] { ++*count; });
  }
  std::shared_ptr<int> shown;
};

TEST_F(AdsCountdownTest, CountsWholeSecondsOfRealTimeWithTheGameFrozenThenShows) {
  Launch();
  CountShows();
  Facade().ShowInterstitialAd_Loading_Admob(0);
  EXPECT_TRUE(Active("_Timer_Panel"));
  EXPECT_TRUE(Active("_FullScreenBackGround"));
  EXPECT_TRUE(Active("LoadingType_Integer"));
  EXPECT_FALSE(Active("LoadingType_Bar"));
  EXPECT_FALSE(Active("BannersArea 2")) << "the bottom-left banner is hidden first";
  EXPECT_EQ(Display(), "3");
  // The checks fall between ticks to avoid landing on a boundary: 3 at the start, 2 after 1.5 s, 1
  // after 2.5 s, and 0 with the advert shown after 3.5 s. The count must use real time, since a
  // time scale of 0 would stop a scaled clock.
  Seconds(1.5);
  EXPECT_EQ(Display(), "2");
  EXPECT_EQ(TimeScale(), 0.f);
  Seconds(1.0);
  EXPECT_EQ(Display(), "1");
  EXPECT_EQ(*shown, 0);
  Seconds(1.0);
  EXPECT_EQ(Display(), "0");
  EXPECT_FALSE(Active("_Timer_Panel"));
  EXPECT_EQ(*shown, 1);
}

struct TimeScaleCase {
  float before;
  float after;
};

TEST_F(AdsCountdownTest, TimeScaleAfterTheCountdownFollowsTheOneBeforeIt) {
  for (const bool withCloseCallback : {false, true}) {
    // A game that was already stopped stays stopped, while any other scale here ends at 1: the
    // 0.0001 row shows that the earlier value is not simply put back.
    for (const TimeScaleCase c : {TimeScaleCase{0.f, 0.f}, {0.0001f, 1.f}, {1.f, 1.f}}) {
      SCOPED_TRACE(std::string(withCloseCallback ? "close callback" : "plain") + ", before " +
                   std::to_string(c.before));
      Launch();
      AdsTestOwner& owner = *Owner();
      engine::Time::SetTimeScale(c.before);
      if (withCloseCallback)
        Facade().ShowInterstitialAd_Loading_Admob_Kestle(0, owner.CloseCallback());
      else
        Facade().ShowInterstitialAd_Loading_Admob(0);
      EXPECT_EQ(TimeScale(), 0.f);
      Seconds(5.0);
      EXPECT_EQ(TimeScale(), c.after);
      EXPECT_EQ(owner.closes, withCloseCallback ? 1 : 0);
      // Drops the engine so that the next round launches afresh, without the scene or time scale
      // of this one.
      engine.reset();
    }
  }
}

TEST_F(AdsCountdownTest, ShowWhenLoadedWithALoadedAdvertAsksForItWithinTheCall) {
  Launch(WithFacade([](game::AdsController& f) { f._LoadingAdStuff.ShowWhenLoaded = true; }));
  CountShows();
  Facade().ShowInterstitialAd_Loading_Admob(0);
  // Checked with no time advanced: an advert that is ready ends the wait inside the call, so
  // neither the panel nor the freeze may remain.
  EXPECT_EQ(*shown, 1);
  EXPECT_FALSE(Active("_Timer_Panel"));
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(AdsCountdownTest, ZeroSecondsWithTheBarFillsItAndAsksWithinTheCall) {
  Launch(WithFacade([](game::AdsController& f) {
    f._LoadingAdStuff.ShowLoadingBar = true;
    f._LoadingAdStuff._CountdownTime = 0;
  }));
  CountShows();
  Facade().ShowInterstitialAd_Loading_Admob(0);
  // With no seconds to count, the bar must still finish at its full value and not stay where it
  // began.
  EXPECT_EQ(Facade()._LoadingAdStuff.Loading_Bar->value(), 1.f);
  EXPECT_EQ(*shown, 1);
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(AdsCountdownTest, CustomCountdownAlwaysShowsSlotZero) {
  Launch();
  CountShows();
  // Slot 2 is asked for, yet the countdown ends by showing slot 0. The absence of the "not
  // configured" line confirms that slot 2 was never tried.
  Facade().ShowInterstitialAd_Loading_Admob_Custom(2, false, false, true, true);
  Seconds(3.5);
  EXPECT_EQ(*shown, 1);
  EXPECT_EQ(CountLines("slot 2 is not configured"), 0);
}

TEST_F(AdsCountdownTest, OverlappingCountdownsKeepTheGameFrozenUntilTheLastEnds) {
  Launch();
  Facade().ShowInterstitialAd_Loading_Admob(0);
  Seconds(1.0);
  // The first countdown runs from 0 to 3 s and this one from 1 to 4 s, so one is left at 3.5 s and
  // none at 4.5 s. The second begins while the scale is already 0, and that freeze must not be
  // taken for the game's own scale, or time would stay stopped at the end.
  Facade().ShowInterstitialAd_Loading_Admob(0);
  Seconds(2.5);
  EXPECT_EQ(Facade().CountdownsRunning(), 1);
  EXPECT_EQ(TimeScale(), 0.f);
  Seconds(1.0);
  EXPECT_EQ(Facade().CountdownsRunning(), 0);
  EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(AdsCountdownTest, ACountdownCutShortGivesTimeBackAndContinuesOnce) {
  Launch();
  AdsTestOwner& owner = *Owner();
  Facade().ShowInterstitialAd_Loading_Admob_Kestle(0, owner.CloseCallback());
  Seconds(1.0);
  // Deactivating the facade stops its countdown after one of three seconds. The scale, the panel
  // and the caller's continuation must all be settled within this call, as nothing would resume
  // the countdown later.
  Facade().gameObject().SetActive(false);
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(owner.closes, 1);
  EXPECT_FALSE(Facade()._LoadingAdStuff._Timer_Panel->activeSelf());
  Seconds(5.0);
  EXPECT_EQ(owner.closes, 1);
}

// Cool-down: 30 s after a closed interstitial, interstitial requests are dropped.
class AdsCoolDownTest : public AdsTest {
 protected:
  // Brings each test to a running cool-down: the manager's switch is on, the remote settings give
  // 30 s, and one interstitial has been watched and closed. The final assertion stops a test whose
  // cool-down never began.
  void SetUp() override {
    AdsTest::SetUp();
    AdsLaunch launch = WithManager([](game::AdmobManager& m) { m.UseCoolDown = true; });
    launch.remote["CoolDownTime"] = "30";
    Launch(launch);
    Facade().ShowInterstitialAd_Admob(0);
    Seconds(1.0);  // watched and closed: the cool-down runs
    ASSERT_GT(Manager().CoolDownTime_Temp, 0.f);
  }
};

TEST_F(AdsCoolDownTest, LoadingInterstitialIsDroppedWithItsLogLine) {
  Facade().OnInterstitialClosed = Owner()->CloseCallback();
  Facade().ShowInterstitialAd_Loading_Admob(0);
  EXPECT_FALSE(Active("_Timer_Panel"));
  EXPECT_EQ(TimeScale(), 1.f);
  EXPECT_FALSE(Facade().OnInterstitialClosed) << "cleared even when dropped";
  EXPECT_EQ(CountLines("###AdsController### UseCoolDown == true and CoolDownTime for ADMOB > 0 as it is 30 so returning"),
            1);
}

TEST_F(AdsCoolDownTest, CloseCallbackRunsWithinTheCall) {
  AdsTestOwner& owner = *Owner();
  Facade().ShowInterstitialAd_Loading_Admob_Kestle(0, owner.CloseCallback());
  EXPECT_EQ(owner.closes, 1);
  EXPECT_FALSE(Active("_Timer_Panel"));
  // Waits past the end of the 30 s cool-down to show that the dropped request is not revived and
  // its callback not run again.
  Seconds(40.0);
  EXPECT_EQ(owner.closes, 1);
}

TEST_F(AdsCoolDownTest, RewardedIgnoresItAndTheCountdownReturnsWhenItEnds) {
  AdsTestOwner& owner = *Owner();
  Seconds(2.0);  // the rewarded advert has loaded by now
  Facade().ShowRewardedAd_Admob(0, owner.RewardCallback(), owner.FailCallback());
  Seconds(7.0);
  EXPECT_EQ(owner.rewards, 1);
  EXPECT_EQ(owner.failures, 0);
  // Together with the 9 s already spent, this passes the 30 s limit, so the next interstitial
  // request gets its countdown again.
  Seconds(31.0);
  EXPECT_EQ(Manager().CoolDownTime_Temp, 0.f);
  Facade().ShowInterstitialAd_Loading_Admob(0);
  EXPECT_TRUE(Active("_Timer_Panel"));
}

}  // namespace
}  // namespace game_test
