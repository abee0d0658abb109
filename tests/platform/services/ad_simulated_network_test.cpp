/*
 * Exercises the simulated network's full-screen adverts, start-up, app state and settings on a
 * clock that the tests control. An advert is loaded, given listeners, shown and then followed
 * through the event log and the State snapshot. Load completions and advert events are delivered
 * by Pump, so moving the clock alone changes nothing a listener can see. The network allows one
 * advert on screen at a time, and tests that need it to stay there turn auto-close off first.
 */
#include "platform/services/ad_simulated_network.h"

#include "ad_test_fixture.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Formats that load as a one-time advert object. Banner is absent because it goes through
// CreateBannerView.
constexpr AdFormat kFullScreenFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded,
                                           AdFormat::RewardedInterstitial, AdFormat::AppOpen};

class AdSimulatedNetworkTest : public AdNetworkFixture {};

TEST_F(AdSimulatedNetworkTest, LoadCompletesAfterTheLatencyWithAnAdvert) {
  for (AdFormat format : kFullScreenFormats) {
    SCOPED_TRACE(AdFormatName(format));
    const std::string unit = net.TestUnitId(format);
    auto result = StartLoad(format, unit);
    Advance(0.45);
    EXPECT_FALSE(result->done);
    Advance(0.1);
    ASSERT_TRUE(result->done);
    ASSERT_TRUE(result->ad);
    EXPECT_FALSE(result->error);
    EXPECT_EQ(result->ad->GetFormat(), format);
    EXPECT_EQ(result->ad->GetAdUnitId(), unit);
    EXPECT_TRUE(result->ad->CanShowAd());
    const AdSimulatedState state = net.State();
    // One entry in each pass also shows that the advert of the previous pass, released with its
    // result, no longer counts as loaded.
    ASSERT_EQ(state.loaded.size(), 1u);
    EXPECT_EQ(state.loaded[0].format, format);
    EXPECT_EQ(state.loaded[0].unitId, unit);
    EXPECT_EQ(state.loaded[0].count, 1);
  }
}

// A missing fill takes as long as a successful load, unlike a bad unit id, which is refused
// without waiting for the latency.
TEST_F(AdSimulatedNetworkTest, NoFillCompletesWithAnErrorAfterTheLatency) {
  net.SetFill(false);
  for (AdFormat format : kFullScreenFormats) {
    SCOPED_TRACE(AdFormatName(format));
    auto result = StartLoad(format, net.TestUnitId(format));
    Advance(0.45);
    EXPECT_FALSE(result->done);
    Advance(0.1);
    ASSERT_TRUE(result->done);
    EXPECT_FALSE(result->ad);
    ASSERT_TRUE(result->error);
    EXPECT_EQ(result->error->code, static_cast<int>(AdErrorCode::NoFill));
    EXPECT_EQ(result->error->message, "No fill");
  }
  EXPECT_TRUE(net.State().loaded.empty());
}

TEST_F(AdSimulatedNetworkTest, BadUnitIdsFailAtTheNextPump) {
  const std::string banner = net.TestUnitId(AdFormat::Banner);
  // Covers an empty id and a real id of the wrong format: a banner unit used for an interstitial.
  for (const std::string& unit : {std::string(), banner}) {
    SCOPED_TRACE(unit);
    auto result = StartLoad(AdFormat::Interstitial, unit);
    // One frame is far shorter than the 0.5 s latency, so a result here means the request was
    // refused before any simulated wait.
    Advance(1.0 / 60.0);
    ASSERT_TRUE(result->done);
    EXPECT_FALSE(result->ad);
    ASSERT_TRUE(result->error);
    EXPECT_EQ(result->error->code, static_cast<int>(AdErrorCode::InvalidRequest));
  }
}

TEST_F(AdSimulatedNetworkTest, CannotShowReportsFalseAndAShowFailsWithoutUsingTheAdvert) {
  AnyAd ad = LoadNow(AdFormat::Interstitial);
  Record(ad);
  net.SetCannotShow(true);
  EXPECT_FALSE(ad->CanShowAd());
  Show(ad);
  Advance(1.0);
  EXPECT_EQ(events, (Events{"failed:" + std::to_string(static_cast<int>(AdErrorCode::NotReady))}));
  // The refused show did not use up the advert, so it can be shown again once the setting is
  // lifted. A viewer that fails to open does use it up.
  net.SetCannotShow(false);
  EXPECT_TRUE(ad->CanShowAd());
}

// expected is the whole log in order, so an extra or repeated event fails the case too.
struct ViewerCase {
  AdFormat format;
  AdViewer viewer;
  Events expected;
};

TEST_F(AdSimulatedNetworkTest, EachViewerPlaysItsEventSequence) {
  const std::string failed = "failed:" + std::to_string(static_cast<int>(AdErrorCode::ViewerFailedToOpen));
  // A reward needs both a rewarded format and a viewer who watches on. Closing early still counts
  // the impression and the payment, while a failed opening yields the failure alone.
  const ViewerCase cases[] = {
      {AdFormat::Rewarded, AdViewer::Watch, {"opened", "impression", "paid:12000 USD", "reward", "closed"}},
      {AdFormat::RewardedInterstitial, AdViewer::Watch, {"opened", "impression", "paid:10000 USD", "reward", "closed"}},
      {AdFormat::Interstitial, AdViewer::Watch, {"opened", "impression", "paid:5000 USD", "closed"}},
      {AdFormat::AppOpen, AdViewer::Watch, {"opened", "impression", "paid:4000 USD", "closed"}},
      {AdFormat::Rewarded, AdViewer::CloseEarly, {"opened", "impression", "paid:12000 USD", "closed"}},
      {AdFormat::Interstitial, AdViewer::CloseEarly, {"opened", "impression", "paid:5000 USD", "closed"}},
      {AdFormat::Rewarded, AdViewer::FailToOpen, {failed}},
      {AdFormat::AppOpen, AdViewer::FailToOpen, {failed}},
  };
  for (const ViewerCase& c : cases) {
    SCOPED_TRACE(std::string(AdFormatName(c.format)) + " " + AdViewerName(c.viewer));
    events.clear();
    net.SetViewer(c.viewer);
    AnyAd ad = LoadNow(c.format);
    Record(ad);
    Show(ad);
    // Long enough for each of these adverts to play and close by itself, so a late event would
    // still be caught.
    Advance(10.0);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(net.State().screen);
    EXPECT_FALSE(ad->CanShowAd());  // an advert is shown once, opened or not
  }
}

TEST_F(AdSimulatedNetworkTest, RewardComesAtTheRewardPointAndTheViewerClosesAfter) {
  AnyAd ad = LoadNow(AdFormat::Rewarded);
  Record(ad);
  Show(ad);
  // The reward point is at 5 s, so at 4.9 s the advert is open with 0.1 s left on the button and
  // no reward yet.
  Advance(4.9);
  EXPECT_EQ(events, (Events{"opened", "impression", "paid:12000 USD"}));
  std::optional<AdScreenState> screen = net.State().screen;
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->format, AdFormat::Rewarded);
  EXPECT_EQ(screen->unitId, net.TestUnitId(AdFormat::Rewarded));
  EXPECT_NEAR(screen->secondsShown, 4.9, 1e-6);
  EXPECT_NEAR(screen->secondsUntilButton, 0.1, 1e-6);
  EXPECT_FALSE(screen->rewardEarned);

  // At 5.1 s the reward has arrived but the advert is still up; it closes by 5.6 s. Checking
  // between the two fixes their order.
  Advance(0.2);
  EXPECT_EQ(events.back(), "reward");
  ASSERT_TRUE(net.State().screen);
  EXPECT_TRUE(net.State().screen->rewardEarned);
  Advance(0.5);
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdSimulatedNetworkTest, CloseNowEndsTheAdvertWithARewardOnlyPastTheRewardPoint) {
  net.SetAutoClose(false, 0.5);
  // With nothing on screen there is nothing to close, and the call reports that by returning
  // false.
  EXPECT_FALSE(net.CloseNow());
  for (double closeAt : {2.0, 6.0}) {
    SCOPED_TRACE(closeAt);
    events.clear();
    AnyAd ad = LoadNow(AdFormat::Rewarded);
    Record(ad);
    Show(ad);
    Advance(closeAt);
    ASSERT_TRUE(net.State().screen);  // without auto-close the advert waits for the viewer
    EXPECT_TRUE(net.CloseNow());
    EXPECT_FALSE(net.State().screen);
    Advance(10.0);  // nothing more comes later
    // The two runs fall on either side of the 5 s reward point: closing at 2 s gives no reward,
    // closing at 6 s gives one before "closed".
    const bool rewarded = closeAt > 5.0;
    Events expected{"opened", "impression", "paid:12000 USD"};
    if (rewarded) expected.push_back("reward");
    expected.push_back("closed");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(AdSimulatedNetworkTest, CompletionsAndEventsArriveOnlyInPump) {
  // Held outside the callback because releasing the last reference would silence the advert's
  // events.
  std::shared_ptr<AdInterstitial> ad;
  AdInterstitial::Load(net, net.TestUnitId(AdFormat::Interstitial), {},
                       [&](std::shared_ptr<AdInterstitial> loaded, const AdError*) {
                         ad = loaded;
                         // Listeners must be attached before Show, or the opening events would
                         // have nobody to hear them.
                         Record(ad);
                         ad->Show();  // from inside a completion: its events wait for the next pump
                       });
  frame += 120;  // time passes without a pump
  EXPECT_FALSE(ad);
  net.Pump();
  ASSERT_TRUE(ad);
  // The first pump delivered the completion, yet the events of the Show inside it are still
  // waiting.
  EXPECT_TRUE(events.empty());
  frame += 1;
  net.Pump();
  // "closed" is not due yet, as only one frame has passed since the show.
  EXPECT_EQ(events, (Events{"opened", "impression", "paid:5000 USD"}));
}

// Show has already queued the opening events, but no pump has run. Destroying or releasing the
// advert at that moment drops them and also frees the screen.
TEST_F(AdSimulatedNetworkTest, AnAdvertDestroyedOrReleasedHearsNothingQueued) {
  for (bool release : {false, true}) {
    SCOPED_TRACE(release ? "released" : "destroyed");
    events.clear();
    AnyAd ad = LoadNow(AdFormat::Rewarded);
    Record(ad);
    Show(ad);
    if (release)
      ad.reset();
    else
      ad->Destroy();
    Advance(10.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(net.State().screen);
  }
}

TEST_F(AdSimulatedNetworkTest, RewardQueuedForADestroyedAdvertIsDropped) {
  AnyAd ad = LoadNow(AdFormat::Rewarded);
  Show(ad);
  Advance(1.0);
  frame += 300;  // past the reward point and the close, not yet pumped
  // Must come before Pump, since pumping first would deliver whatever is already due.
  ad->Destroy();
  net.Pump();
  EXPECT_TRUE(events.empty());
}

TEST_F(AdSimulatedNetworkTest, ShowFailsForAShownAdvertAndWhileAnotherIsOnScreen) {
  // Keeps the first advert on screen until CloseNow, so the second show is certain to find it
  // there.
  net.SetAutoClose(false, 0.5);
  AnyAd first = LoadNow(AdFormat::Interstitial);
  AnyAd second = LoadNow(AdFormat::Interstitial);
  // Only the second advert is recorded for now, which keeps the first one's opening events out of
  // the log.
  Record(second);
  Show(first);
  Show(second);
  Advance(0.1);
  EXPECT_EQ(events, (Events{"failed:" + std::to_string(static_cast<int>(AdErrorCode::AnotherAdShowing))}));
  EXPECT_TRUE(net.ClickNow());
  EXPECT_TRUE(net.CloseNow());
  // Pumps out what the click and the close left behind before the first advert gets its listeners,
  // so the later log holds only the refused second show.
  Advance(0.1);

  events.clear();
  Record(first);
  Show(first);
  Advance(0.1);
  EXPECT_EQ(events, (Events{"failed:" + std::to_string(static_cast<int>(AdErrorCode::AlreadyShown))}));
}

// Failure is signalled by a null status, not by a missing callback: the completion runs in both
// passes.
TEST_F(AdSimulatedNetworkTest, InitializeCompletesWithAStatusOrWithoutOne) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    net.SetInitializeFails(fails);
    bool done = false;
    bool hadStatus = false;
    bool adapterReady = false;
    net.Initialize([&](const AdInitializationStatus* status) {
      done = true;
      hadStatus = status != nullptr;
      // begin() may be read only when the adapter list has an entry.
      if (status && !status->adapters.empty())
        adapterReady = status->adapters.begin()->second.state == AdAdapterState::Ready;
    });
    EXPECT_FALSE(done);
    Advance(0.6);
    EXPECT_TRUE(done);
    EXPECT_EQ(hadStatus, !fails);
    EXPECT_EQ(adapterReady, !fails);
  }
  // The last pass was the failing one, and the network still counts as initialized after it.
  EXPECT_TRUE(net.State().initialized);
}

TEST_F(AdSimulatedNetworkTest, AppStateChangesReachListenersOnceEachInPump) {
  std::vector<AdAppState> heard;
  net.AppStateChanged().Add([&](AdAppState s) { heard.push_back(s); });
  net.NotifyAppState(AdAppState::Background);
  net.NotifyAppState(AdAppState::Background);
  net.NotifyAppState(AdAppState::Foreground);
  net.NotifyAppState(AdAppState::Foreground);
  EXPECT_TRUE(heard.empty());
  net.Pump();
  // Repeats of the current state are dropped, so four notices become two. Both changes are
  // delivered in order by a single pump; they are not merged into the final state.
  EXPECT_EQ(heard, (std::vector<AdAppState>{AdAppState::Background, AdAppState::Foreground}));
  EXPECT_EQ(net.GetAppState(), AdAppState::Foreground);
  // A value outside the enum is ignored and adds no call.
  net.NotifyAppState(static_cast<AdAppState>(7));
  net.Pump();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdSimulatedNetworkTest, AThrowingListenerIsLoggedAndTheRestStillArrive) {
  Log log;
  log.echo = false;
  Log::Current() = &log;
  AnyAd ad = LoadNow(AdFormat::Interstitial);
  // Added before Record, so the recorder's "opened" comes after the throw and shows that later
  // listeners still run.
  ad->OnAdFullScreenContentOpened.Add([]() { throw std::runtime_error("listener broke"); });
  Record(ad);
  Show(ad);
  Advance(1.0);
  // Log::Current() points at a local object, so it must be cleared before that object goes out of
  // scope.
  Log::Current() = nullptr;
  EXPECT_EQ(events, (Events{"opened", "impression", "paid:5000 USD", "closed"}));
  bool logged = false;
  for (const LogLine& line : log.TakeLines())
    logged = logged || (line.level == LogLevel::Error && line.text.find("listener broke") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(AdSimulatedNetworkTest, BadSettingsAreRefusedAndTheCurrentOnesKept) {
  EXPECT_FALSE(net.SetViewer("sideways"));
  EXPECT_TRUE(net.SetViewer("close_early"));
  // Refused after a valid change, so the check below shows that the accepted viewer stays and is
  // not reset to a default.
  EXPECT_FALSE(net.SetViewer(""));
  EXPECT_EQ(net.Settings().viewer, AdViewer::CloseEarly);
  EXPECT_FALSE(net.SetLatency(-1.0));
  // NaN compares false with everything, so a plain test for negative values would let it through;
  // infinity below needs a finiteness check for the same reason.
  EXPECT_FALSE(net.SetLatency(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(net.Settings().latency, 0.5);
  EXPECT_FALSE(net.SetWatchSeconds(AdFormat::Rewarded, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(net.SetScreenSize(0, 100));
  EXPECT_FALSE(net.SetCurrency("", AdValuePrecision::Precise));
  EXPECT_FALSE(net.SetPaidValue(AdFormat::Banner, -5));
  // An unknown format has no test unit. The resulting empty id would be refused by a load as an
  // invalid request.
  EXPECT_TRUE(net.TestUnitId(static_cast<AdFormat>(42)).empty());
}

TEST(AdSimulatedNetworkLifetime, AnAdvertOutlivingItsNetworkCannotShow) {
  double now = 0.0;
  // The network reads the time through this reference, so now is declared first and outlives it.
  auto net = std::make_unique<AdSimulatedNetwork>([&now] { return now; });
  std::shared_ptr<AdInterstitial> ad;
  AdInterstitial::Load(*net, net->TestUnitId(AdFormat::Interstitial), {},
                       [&](std::shared_ptr<AdInterstitial> a, const AdError*) { ad = std::move(a); });
  now = 1.0;
  net->Pump();
  ASSERT_TRUE(ad);
  // The advert is still held here, so each later call must cope without its network: showing is
  // refused quietly and Destroy still marks the advert as destroyed.
  net.reset();
  EXPECT_FALSE(ad->CanShowAd());
  ad->Show();
  ad->Destroy();
  EXPECT_TRUE(ad->IsDestroyed());
}

}  // namespace
}  // namespace engine::testing
