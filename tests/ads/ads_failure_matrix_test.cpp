// Every placement of the game against every way an advert can end: the
// caller's continuation runs as its contract says, the right failure panel
// shows, and the game is never left frozen.

#include "ads_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace game_test {
namespace {

// The first three leave no advert to show; the last three get as far as a show request and differ
// in what happens on screen. Only Watched earns a reward.
enum class Outcome { NoFill, LoadError, CannotShow, FailToOpen, CloseEarly, Watched };

struct OutcomeCase {
  const char* name;
  Outcome outcome;
};

const OutcomeCase kOutcomes[] = {
    {"NoFill", Outcome::NoFill},         {"LoadError", Outcome::LoadError},   {"CannotShow", Outcome::CannotShow},
    {"FailToOpen", Outcome::FailToOpen}, {"CloseEarly", Outcome::CloseEarly}, {"Watched", Outcome::Watched},
};

// What the caller is promised.
enum class Contract {
  Interstitial,           // nothing called back
  CloseContinuation,      // the close callback runs exactly once
  AdFailedPanel,          // reward when earned; else the gateway's ad-failed panel
  NotAvailablePanel,      // reward when earned; else the facade's not-available panel
  CallerFailure,          // reward when earned; else the caller's failure callback
};

// Pairs one way the game asks for an advert with the contract its caller relies on. The contract
// picks the checks made in the test body, so a new placement needs only a row here.
struct PlacementCase {
  const char* name;
  Contract contract;
  std::function<void(AdsTest&, AdsTestOwner&)> call;
};

const PlacementCase kPlacements[] = {
    {"LoadingInterstitial", Contract::Interstitial,
     [](AdsTest&, AdsTestOwner&) { game::AdsController::Instance->ShowInterstitialAd_Loading_Admob(0); }},
    {"InterInGameCutScene", Contract::Interstitial,
     [](AdsTest&, AdsTestOwner&) { game::AdsCalling::Instance->ShowInterInGameCutScene(); }},
    {"InterUnderDelevopment", Contract::Interstitial,
     [](AdsTest&, AdsTestOwner&) { game::AdsCalling::Instance->ShowInterUnderDelevopment(); }},
    {"CloseCallbackInterstitial", Contract::CloseContinuation,
     [](AdsTest&, AdsTestOwner& owner) {
       game::AdsController& facade = *game::AdsController::Instance;
       // The callback is given twice, in the slot and as the argument. The expected count of one
       // close would become two if both routes ran it.
       facade.OnInterstitialClosed = owner.CloseCallback();
       facade.ShowInterstitialAd_Loading_Admob_Kestle(0, owner.CloseCallback());
     }},
    {"RewardedVideo", Contract::NotAvailablePanel,
     [](AdsTest&, AdsTestOwner& owner) {
       // A failure callback is passed here too, but under the two panel contracts it must stay
       // unused: the test expects zero failures and a panel in its place.
       game::AdsCalling::Instance->ShowRewardedVideo(owner.RewardCallback(), owner.FailCallback());
     }},
    {"RewardedVideoTryVehicle", Contract::AdFailedPanel,
     [](AdsTest&, AdsTestOwner& owner) {
       game::AdsCalling::Instance->ShowRewardedVideoTryVehicle(owner.RewardCallback(), owner.FailCallback());
     }},
    {"RewardedVideoUnlockLevel", Contract::AdFailedPanel,
     [](AdsTest&, AdsTestOwner& owner) {
       game::AdsCalling::Instance->ShowRewardedVideoUnlockLevel(owner.RewardCallback(), owner.FailCallback());
     }},
    {"RewardedInterWeather", Contract::CallerFailure,
     [](AdsTest&, AdsTestOwner& owner) {
       game::AdsCalling::Instance->ShowRewardedInterWeather(owner.RewardCallback(), owner.FailCallback());
     }},
    {"RewardedInterToSkippCutScene", Contract::CallerFailure,
     [](AdsTest&, AdsTestOwner& owner) {
       game::AdsCalling::Instance->ShowRewardedInterToSkippCutScene(owner.RewardCallback(), owner.FailCallback());
     }},
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Builds the launch hooks that bring about an outcome. Watched needs none, as it is the viewer's
// normal behaviour, and CannotShow is set by the test after the launch.
AdsLaunch LaunchFor(Outcome outcome) {
  AdsLaunch launch;
  launch.network = [outcome](engine::AdSimulatedNetwork& net) {
    if (outcome == Outcome::NoFill) net.SetFill(false);
    if (outcome == Outcome::FailToOpen) net.SetViewer(engine::AdViewer::FailToOpen);
    if (outcome == Outcome::CloseEarly) net.SetViewer(engine::AdViewer::CloseEarly);
  };
  if (outcome == Outcome::LoadError) {
    // Every full-screen unit asks for banners: each load ends in an error.
    launch.manager = [](game::AdmobManager& manager) {
      // A valid identifier of the wrong format: the network knows the unit, but a full-screen load
      // against a banner unit ends in an error, unlike NoFill, where the request is sound and no
      // advert comes back.
      const std::string wrong = engine::PlatformServices::Get()->ads().TestUnitId(engine::AdFormat::Banner);
      for (auto* units : {&manager._InterstitialAdUnit, &manager._RewardedAdUnit, &manager._RewardedInterstitalAdUnit})
        for (game::FullScreenAdUnit& unit : *units) unit.ANDROID = wrong;
    };
  }
  return launch;
}

// Defined by exclusion, so a contract added to the enum counts as rewarded unless it is named
// here.
bool IsRewarded(Contract c) { return c != Contract::Interstitial && c != Contract::CloseContinuation; }

// No advert to show: the ones that end inside the call for rewarded requests.
bool NothingToShow(Outcome o) { return o == Outcome::NoFill || o == Outcome::LoadError || o == Outcome::CannotShow; }

// Every placement meets every outcome: 9 placements times 6 outcomes give 54 tests.
class AdsFailureMatrixTest : public AdsTest,
                             public ::testing::WithParamInterface<std::tuple<PlacementCase, OutcomeCase>> {};

TEST_P(AdsFailureMatrixTest, CallerContinuationRunsAsPromised) {
  const auto& [placement, outcomeCase] = GetParam();
  const Outcome outcome = outcomeCase.outcome;
  Launch(LaunchFor(outcome));
  // Switched on only after the launch, so it bears on showing an advert and not on the start
  // itself.
  if (outcome == Outcome::CannotShow) Net().SetCannotShow(true);
  AdsTestOwner& owner = *Owner();
  int interstitialsShown = 0;
  Facade().OnShowInterstitialAd.Add([&] { ++interstitialsShown; });

  placement.call(*this, owner);
  // Rewarded requests have no countdown, so a missing advert must be reported before the call
  // returns. FailToOpen and CloseEarly are not included, because there the request itself is
  // accepted.
  const bool failedAtOnce = IsRewarded(placement.contract) && NothingToShow(outcome);
  switch (placement.contract) {
    case Contract::AdFailedPanel:
      EXPECT_EQ(Active("AdnotAvaileblePAnel"), failedAtOnce);
      EXPECT_FALSE(Active("adnotAvailable"));
      break;
    case Contract::NotAvailablePanel:
      EXPECT_EQ(Active("adnotAvailable"), failedAtOnce);
      EXPECT_FALSE(Active("AdnotAvaileblePAnel"));
      break;
    case Contract::CallerFailure:
      EXPECT_EQ(owner.failures, failedAtOnce ? 1 : 0);
      break;
    case Contract::Interstitial:
    case Contract::CloseContinuation:
      // The countdown starts whatever the outcome, even with no advert to show, so the panel and
      // the freeze are expected in every interstitial row.
      EXPECT_TRUE(Active("_Timer_Panel"));
      EXPECT_EQ(TimeScale(), 0.f);
      Seconds(1.0);
      EXPECT_EQ(owner.closes, 0) << "the continuation waits for the countdown";
      break;
  }

  // Leaves time for the countdown, the advert and the failure panels, which must have closed by
  // themselves when they are checked again below.
  Seconds(15.0);
  EXPECT_EQ(owner.rewards, IsRewarded(placement.contract) && outcome == Outcome::Watched ? 1 : 0);
  EXPECT_EQ(owner.closes, placement.contract == Contract::CloseContinuation ? 1 : 0);
  // For the caller-failure contract, FailToOpen and CloseEarly are expected to bring neither a
  // reward nor a failure call.
  EXPECT_EQ(owner.failures, placement.contract == Contract::CallerFailure && failedAtOnce ? 1 : 0);
  if (!IsRewarded(placement.contract)) {
    // The event marks the manager's show request and not a visible screen, so FailToOpen counts as
    // shown although nothing opens.
    const bool shown = outcome == Outcome::FailToOpen || outcome == Outcome::CloseEarly || outcome == Outcome::Watched;
    EXPECT_EQ(interstitialsShown, shown ? 1 : 0);
  }
  EXPECT_EQ(TimeScale(), 1.f) << "the game is left frozen";
  EXPECT_EQ(Facade().CountdownsRunning(), 0);
  EXPECT_FALSE(Active("_Timer_Panel"));
  EXPECT_FALSE(Active("_FullScreenBackGround"));
  EXPECT_FALSE(Active("BlackBackgroundImageForBanners"));
  EXPECT_FALSE(Active("AdnotAvaileblePAnel"));
  EXPECT_FALSE(Active("adnotAvailable"));
  EXPECT_FALSE(Net().State().screen.has_value());
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsFailureMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kPlacements), ::testing::ValuesIn(kOutcomes)),
                         [](const ::testing::TestParamInfo<AdsFailureMatrixTest::ParamType>& info) {
                           // Joins both row names, giving for example RewardedVideo_NoFill, so a
                           // failing test names its pair and each name stays unique.
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace game_test
