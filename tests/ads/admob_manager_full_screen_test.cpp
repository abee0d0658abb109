/*
 * Runs the same tests over the interstitial, rewarded and rewarded interstitial formats by putting
 * the manager's separately named members behind a table of functions. Each row of the table is one
 * test parameter, and the tests load, show and destroy slot 0 through it while counters record the
 * callbacks. The simulated network is told to have no fill, to refuse a show or to fail on
 * opening, and stepping time lets loads, rewards and closes arrive. A smaller group of tests
 * covers the interstitial call that takes a close callback, and a rewarded interstitial with no
 * units.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace game::testing {
namespace {

using AnyAd = std::shared_ptr<engine::AdFullScreenAd>;

// What differs between the three formats the facade asks the manager to show.
struct Format {
  // Becomes the end of the test's name, so it must be unique among the rows and made of letters
  // and digits.
  const char* name;
  engine::AdFormat format;
  // Hands out shared ownership, so a test can still question an advert after the manager has
  // dropped it from the slot.
  std::function<AnyAd(AdmobManager&)> slot;
  // True both while a load is under way and while a loaded advert is held; a failed load or a
  // destroy clears it.
  std::function<bool(AdmobManager&)> busy;
  std::function<void(AdmobManager&)> load;
  std::function<void(AdmobManager&, AdCallback reward, AdCallback failed)> show;
  std::function<void(AdmobManager&)> destroy;
  std::function<void(AdmobManager&, const std::string&)> setUnit;
  // These three texts are searched for in the log as they stand, so they must keep the manager's
  // exact wording and spacing.
  const char* busyLine;
  const char* loadFailedLine;
  const char* notReadyLine;
  // False for the interstitial, whose show ignores both callbacks; the expected reward and failure
  // counts are then 0 instead of 1.
  bool rewarded;
};

// GoogleTest finds this by argument type and prints the row's name in a failure message; without
// it the struct would appear as raw bytes.
void PrintTo(const Format& c, std::ostream* os) { *os << c.name; }

// The functions look the slot up on each call instead of keeping an advert, because the manager
// puts a new one there after a show. All of them use index 0, so a format needs at least one unit.
const Format kFormats[] = {
    {"Interstitial", engine::AdFormat::Interstitial, [](AdmobManager& m) -> AnyAd { return m._interstitialAd[0]; },
     [](AdmobManager& m) { return static_cast<bool>(m.isLoadingInterstitialAd[0]); },
     [](AdmobManager& m) { m.RequestAndLoadInterstitialAd(0); },
     [](AdmobManager& m, AdCallback, AdCallback) { m.ShowInterstitialAd(0); },
     [](AdmobManager& m) { m.DestroyInterstitialAd(0); },
     [](AdmobManager& m, const std::string& id) { m._InterstitialAdUnit[0].ANDROID = id; },
     "_Already Loading Interstitial", "Interstitial ad 0 failed to load an ad with error : ",
     "Interstitial ad at index 0 is not ready yet so Loading it", false},
    {"Rewarded", engine::AdFormat::Rewarded, [](AdmobManager& m) -> AnyAd { return m._rewardedAd[0]; },
     [](AdmobManager& m) { return static_cast<bool>(m.isLoadingRewardedAd[0]); },
     [](AdmobManager& m) { m.RequestAndLoadRewardedAd(0); },
     [](AdmobManager& m, AdCallback reward, AdCallback failed) { m.ShowRewardedAd(0, reward, failed); },
     [](AdmobManager& m) { m.DestroyRewardedAd(0); },
     [](AdmobManager& m, const std::string& id) { m._RewardedAdUnit[0].ANDROID = id; },
     "_RewardedAdUnit Already Loading", "Rewarded ad failed to load an ad with error : ",
     "Rewarded ad at index 0 is not ready yet so Loading it", true},
    {"RewardedInterstitial", engine::AdFormat::RewardedInterstitial,
     [](AdmobManager& m) -> AnyAd { return m._rewardedInterstitialAd[0]; },
     [](AdmobManager& m) { return static_cast<bool>(m.isLoadingRewardedInterstitialAd[0]); },
     [](AdmobManager& m) { m.RequestAndLoadRewarded_InterstitalAd(0); },
     [](AdmobManager& m, AdCallback reward, AdCallback failed) { m.ShowRewardedInterstitalAd(0, reward, failed); },
     [](AdmobManager& m) { m.DestroyRewarded_InterstitalAd(0); },
     [](AdmobManager& m, const std::string& id) { m._RewardedInterstitalAdUnit[0].ANDROID = id; },
     "_RewardedInterstitalAdUnit is loading", "RewardedInterstital ad failed to load with error: ",
     "Rewarded Interstitial ad at index0 is not ready yet so Loading it", true},
};

class AdmobFullScreenTest : public AdmobFixture, public ::testing::WithParamInterface<Format> {
 protected:
  // The listeners need the manager and facade, which exist only after the build, and adding them
  // this late means the counters cover the test's own shows. They capture the fixture, which
  // outlives the engine that holds them.
  void Start(const std::function<void()>& configure = {}) {
    BuildAndStart(configure);
    manager->FullScreenAd_Shown.Add([this] { ++shown; });
    manager->FullScreenAd_Closed.Add([this] { ++closed; });
    // The three hooks share one counter, so a count of 1 also shows that no other format's hook
    // ran for the same show.
    facade->OnShowInterstitialAd.Add([this] { ++hooks; });
    facade->OnShowRewardedAd.Add([this] { ++hooks; });
    facade->OnShowRewardedInterstitialAd.Add([this] { ++hooks; });
  }
  void Show() {
    GetParam().show(*manager, AdCallback([this] { ++rewards; }), AdCallback([this] { ++failures; }));
  }
  AnyAd Slot() { return GetParam().slot(*manager); }
  bool Busy() { return GetParam().busy(*manager); }

  int shown = 0;
  int closed = 0;
  int hooks = 0;
  int rewards = 0;
  int failures = 0;
};

TEST_P(AdmobFullScreenTest, WatchedToTheEndRewardsOnceThenLoadsAgain) {
  Start();
  const AnyAd first = Slot();
  ASSERT_TRUE(first) << "loaded by the first-load routine";
  EXPECT_TRUE(Busy()) << "busy stays set while the slot holds an advert";
  Show();
  // Checked before any frame runs: the shown event, the hook and the block on app-open adverts all
  // happen inside the call to show.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hooks, 1);
  EXPECT_FALSE(manager->CanShowAppOpen);
  EXPECT_EQ(closed, 0);
  // Has to cover the whole advert, its close and the load of its replacement, since all three are
  // checked below.
  Advance(7.0);
  EXPECT_EQ(rewards, GetParam().rewarded ? 1 : 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(manager->CanShowAppOpen);
  EXPECT_TRUE(first->IsDestroyed());
  ASSERT_TRUE(Slot());
  EXPECT_NE(Slot(), first) << "a new advert was loaded for the slot";
}

TEST_P(AdmobFullScreenTest, ClosedBeforeTheRewardPointGivesNoReward) {
  Start();
  Show();
  // 0.2 s is 12 frames: the advert is up, but its reward point has not been reached.
  Advance(0.2);
  ASSERT_TRUE(net().CloseNow());
  Advance(1.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Busy()) << "loading again";
}

TEST_P(AdmobFullScreenTest, FailedToOpenEndsLikeACloseWithoutRewardOrFailureCallback) {
  Start();
  net().SetViewer(engine::AdViewer::FailToOpen);
  int interstitialClosed = 0;
  facade->OnInterstitialClosed = [&] { ++interstitialClosed; };
  Show();
  Advance(1.0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(manager->CanShowAppOpen);
  // The facade's close callback belongs to the interstitial alone, and it runs even though the
  // advert never opened.
  EXPECT_EQ(interstitialClosed, GetParam().format == engine::AdFormat::Interstitial ? 1 : 0);
  EXPECT_FLOAT_EQ(manager->CoolDownTime_Temp, 0.f) << "no cool-down after a failure to open";
}

TEST_P(AdmobFullScreenTest, NoFillLeavesTheSlotEmptyAndTheNextShowLoads) {
  // The network exists from SetUp on, so fill can be turned off before the scene is built and the
  // very first load already comes back empty.
  net().SetFill(false);
  Start();
  EXPECT_FALSE(Slot());
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Logged(GetParam().loadFailedLine));
  // Drops the lines of the failed first load, so the not-ready line found below must come from
  // this show.
  ForgetLog();
  net().SetFill(true);
  Show();
  EXPECT_EQ(failures, GetParam().rewarded ? 1 : 0);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(Logged(GetParam().notReadyLine));
  EXPECT_TRUE(Busy()) << "the show asked for a load";
  Advance(1.0);
  EXPECT_TRUE(Slot());
}

TEST_P(AdmobFullScreenTest, LoadErrorIsLoggedAndFreesTheSlot) {
  // Both changes are made before the manager wakes, so its first load already meets them. An id of
  // three spaces is reported as empty.
  Start([&] {
    facade->TestMode = false;
    GetParam().setUnit(*manager, "   ");
  });
  EXPECT_FALSE(Slot());
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Logged(GetParam().loadFailedLine));
  EXPECT_TRUE(Logged("The advert unit id is empty"));
}

// The loaded advert reports it cannot show now: the failure callback runs
// once, and the load it asks for is refused because the slot is still busy.
TEST_P(AdmobFullScreenTest, CannotShowRunsTheFailureOnceAndKeepsTheAdvert) {
  Start();
  const AnyAd held = Slot();
  ASSERT_TRUE(held);
  net().SetCannotShow(true);
  ForgetLog();
  Show();
  EXPECT_EQ(failures, GetParam().rewarded ? 1 : 0);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(Logged(GetParam().busyLine));
  EXPECT_TRUE(Logged(GetParam().notReadyLine));
  EXPECT_EQ(Slot(), held);
  net().SetCannotShow(false);
  // The refusal used nothing up: the advert still held in the slot can be shown without another
  // load.
  Show();
  EXPECT_EQ(shown, 1);
}

// A destroyed slot is free to load again, and a load under way when it was
// destroyed does not fill it.
TEST_P(AdmobFullScreenTest, DestroyFreesTheSlotAndDropsALoadUnderWay) {
  Start();
  const AnyAd held = Slot();
  GetParam().destroy(*manager);
  EXPECT_TRUE(held->IsDestroyed());
  EXPECT_FALSE(Slot());
  EXPECT_FALSE(Busy());

  // No frame runs between these calls, so the first load is still pending when the second begins.
  // Its late result must be thrown away, not put into the slot beside or over the new one.
  GetParam().load(*manager);
  GetParam().destroy(*manager);
  GetParam().load(*manager);
  Advance(1.0);
  ASSERT_TRUE(Slot());
  int loaded = 0;
  // Loaded adverts of the other formats are in this list too, so only the counts of the format
  // under test are added up.
  for (const engine::AdLoadedCount& c : net().State().loaded)
    if (c.format == GetParam().format) loaded += c.count;
  EXPECT_EQ(loaded, 1) << "the dropped load's advert was destroyed";
}

INSTANTIATE_TEST_SUITE_P(Admob, AdmobFullScreenTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

class AdmobKestleTest : public AdmobFixture {};

TEST_F(AdmobKestleTest, TheCloseCallbackRunsInTheCallWhenNothingCanBeShown) {
  net().SetFill(false);
  BuildAndStart();
  int closes = 0;
  manager->ShowInterstitialAd_Kestle(0, [&] { ++closes; });
  // No time has passed since the call, so the callback ran before it returned. The same call also
  // started a load, as the busy flag shows.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(manager->isLoadingInterstitialAd[0]);
}

TEST_F(AdmobKestleTest, AShownInterstitialEndsThroughTheFacadesCloseCallback) {
  BuildAndStart();
  int direct = 0;
  int facadeClosed = 0;
  facade->OnInterstitialClosed = [&] { ++facadeClosed; };
  // The callback given here serves the case where nothing can be shown. Once an advert is up, its
  // close is reported through the facade's OnInterstitialClosed, so a caller has to handle both
  // ways.
  manager->ShowInterstitialAd_Kestle(0, [&] { ++direct; });
  EXPECT_EQ(direct, 0);
  EXPECT_EQ(facadeClosed, 0);
  Advance(2.0);
  EXPECT_EQ(direct, 0);
  EXPECT_EQ(facadeClosed, 1);
}

TEST_F(AdmobKestleTest, RewardedInterstitialWithoutUnitsRunsNothing) {
  BuildAndStart([&] { manager->_RewardedInterstitalAdUnit.clear(); });
  int calls = 0;
  // With no units at all, neither the reward nor the failure callback runs, so a caller can't
  // count on one of them to mark the end.
  manager->ShowRewardedInterstitalAd(0, [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Logged("_RewardedInterstitalAdUnit is Null"));
}

}  // namespace
}  // namespace game::testing
