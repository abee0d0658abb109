/*
 * Tests when app-open adverts are shown, withheld, replaced or loaded again. Each test builds the
 * manager through the shared fixture, moves simulated time forward and then checks show events,
 * the advert slot, the manager's flags and the log. The waits matter: they leave room for loading,
 * closing and the minimum gap between two show attempts, so shortening one can change what a test
 * proves.
 */
#include "admob_manager_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace game::testing {
namespace {

class AdmobAppOpenTest : public AdmobFixture {
 protected:
  // The counter is attached after the start-up has run, so shows counts only what the test itself
  // triggers. Tests of the start-up advert use Build and add their own listener instead.
  void Start(const std::function<void()>& configure = {}) {
    BuildAndStart(configure);
    facade->OnShowAppOpen.Add([this] { ++shows; });
  }
  // Leaving and returning are sent as two separate notices, with a frame after each for the
  // manager to react.
  void Foreground() {
    net().NotifyAppState(engine::AdAppState::Background);
    Advance(kFrame);
    net().NotifyAppState(engine::AdAppState::Foreground);
    Advance(kFrame);
  }
  int shows = 0;
};

TEST_F(AdmobAppOpenTest, ShownOnceAtStartInTheFirstScene) {
  Build([&] { manager->CanShowAppOpenAtStartup = true; });
  int atStart = 0;
  facade->OnShowAppOpen.Add([&] { ++atStart; });
  Advance(4.0);
  EXPECT_EQ(atStart, 1);
  EXPECT_FALSE(manager->CanShowAppOpenAtStartup);
  // A second wait of the same length shows that the start-up advert does not repeat.
  Advance(4.0);
  EXPECT_EQ(atStart, 1);
}

TEST_F(AdmobAppOpenTest, NotShownAtStartOnceTheGameHasLeftTheFirstScene) {
  Build([&] { manager->CanShowAppOpenAtStartup = true; });
  int atStart = 0;
  facade->OnShowAppOpen.Add([&] { ++atStart; });
  engine->scenes.LoadScene("Next");
  engine->scenes.ProcessLoads();
  Advance(6.0);
  // An advert must be loaded by now; otherwise the missing show would prove nothing about the
  // scene change.
  ASSERT_TRUE(manager->_appOpenAd[0]);
  EXPECT_EQ(atStart, 0);
  EXPECT_FALSE(manager->CanShowAppOpenAtStartup);
}

TEST_F(AdmobAppOpenTest, ClosedLoadsAgainAndFailedToOpenLeavesTheSlotEmpty) {
  Start();
  // Holding a reference keeps the advert object alive, so it can still be asked whether it was
  // destroyed after the manager drops it.
  const std::shared_ptr<engine::AdAppOpen> first = manager->_appOpenAd[0];
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(manager->isShowingAppopen);
  EXPECT_FALSE(manager->CanShowAppOpen);
  Advance(1.5);
  EXPECT_FALSE(manager->isShowingAppopen);
  EXPECT_TRUE(manager->CanShowAppOpen);
  EXPECT_TRUE(first->IsDestroyed());
  ASSERT_TRUE(manager->_appOpenAd[0]) << "loaded again after the close";

  // Set only after the reload has succeeded, so the failure hits an advert that was ready to show.
  net().SetViewer(engine::AdViewer::FailToOpen);
  Advance(2.0);
  manager->ShowAppOpenAdIfAvailable(0);
  Advance(1.0);
  EXPECT_FALSE(manager->_appOpenAd[0]);
  EXPECT_FALSE(manager->isLoadingAppopenAd[0]) << "no new load after a failure to open";
  EXPECT_TRUE(manager->CanShowAppOpen);
}

// The attempts come at 0, 1.0 and 2.1 seconds. The first is refused by the flag yet still starts
// the debounce time, which blocks the second; the third gets through.
TEST_F(AdmobAppOpenTest, TwoAttemptsWithinTheDebounceTimeShowNothingTheSecondTime) {
  Start();
  manager->CanShowAppOpen = false;
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_TRUE(Logged("CanShowAppOpen = false so returning"));
  Advance(1.0);
  manager->CanShowAppOpen = true;
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_TRUE(Logged("AppOpenAd call debounced")) << "debounced although the first attempt showed nothing";
  EXPECT_EQ(shows, 0);
  Advance(1.1);
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, 1);
}

TEST_F(AdmobAppOpenTest, AnAdvertLoadedMoreThanFourHoursAgoIsReplacedNotShown) {
  Start();
  const std::shared_ptr<engine::AdAppOpen> old = manager->_appOpenAd[0];
  ASSERT_TRUE(old);
  // One minute past the four-hour limit, 14460 seconds in all.
  AdvanceRealtime(4.0 * 3600.0 + 60.0);
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, 0);
  EXPECT_TRUE(old->IsDestroyed());
  EXPECT_TRUE(Logged("DateTime.Now > _expireTime "));
  EXPECT_TRUE(manager->isLoadingAppopenAd[0]) << "a fresh load is under way";
  // Lets the new load finish and also outlasts the debounce time begun by the refused attempt.
  Advance(2.5);
  ASSERT_TRUE(manager->_appOpenAd[0]);
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, 1);
}

// One remote configuration and whether an advert should appear under it.
struct SwitchCase {
  const char* name;
  std::map<std::string, std::string> served;
  bool shown;
};

// GoogleTest finds this by its name and prints the case's label in its messages.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class AdmobAppOpenSwitchTest : public AdmobAppOpenTest, public ::testing::WithParamInterface<SwitchCase> {};

// Only the exact text "False" switches app-open adverts off, silently.
TEST_P(AdmobAppOpenSwitchTest, AppOpenRemoteSwitch) {
  // Served before the start, so the manager has the values from the beginning.
  ServeRemote(GetParam().served);
  Start();
  // Drops the start-up lines, so the check for silence below covers only the show attempt.
  ForgetLog();
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, GetParam().shown ? 1 : 0);
  if (!GetParam().shown) {
    EXPECT_TRUE(AdmobLines().empty());
  }
}

// The names become part of the test names, so they must be unique and contain only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Admob, AdmobAppOpenSwitchTest,
                         ::testing::Values(SwitchCase{"ExactFalse", {{"AppOpen", "False"}}, false},
                                           SwitchCase{"LowerCaseFalse", {{"AppOpen", "false"}}, true},
                                           SwitchCase{"Empty", {{"AppOpen", "  "}}, true},
                                           SwitchCase{"Missing", {}, true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(AdmobAppOpenTest, ReturningToTheForegroundShowsItUnlessOneIsShowing) {
  Start();
  Foreground();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(Logged("App State changed to : Foreground"));
  ASSERT_TRUE(manager->isShowingAppopen);
  Foreground();
  EXPECT_EQ(shows, 1) << "nothing while an app-open advert is up";
  // Long enough for the first advert to close and its replacement to load.
  Advance(3.0);
  Foreground();
  EXPECT_EQ(shows, 2);
}

// With CanShowAppOpen off in the scene, app-open adverts start only after the
// first full-screen advert has closed.
TEST_F(AdmobAppOpenTest, WaitsForTheFirstFullScreenAdvertWhenStartedOff) {
  // The flag is switched off in the configuration step, and the checks below confirm that no
  // advert was loaded at the start.
  Start([&] { manager->CanShowAppOpen = false; });
  EXPECT_FALSE(manager->_appOpenAd[0]);
  EXPECT_TRUE(Logged("CanShowAppOpen =false"));
  manager->ShowInterstitialAd(0);
  Advance(1.0);
  EXPECT_TRUE(manager->CanShowAppOpen);
  // The two calls are 2.5 seconds apart, beyond the debounce time, and together give exactly one
  // show.
  manager->ShowAppOpenAdIfAvailable(0);
  Advance(1.0);
  ASSERT_TRUE(manager->_appOpenAd[0]);
  Advance(1.5);
  manager->ShowAppOpenAdIfAvailable(0);
  EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace game::testing
