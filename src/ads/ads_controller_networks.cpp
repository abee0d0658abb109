// The ad facade's network choice (the _All operations walk adPriority) and
// the stubs of the networks that are not in the game.

#include "ads/ads_controller.h"

#include <utility>

namespace game {

namespace {
constexpr const char* kMaxRemoved = "Max SDK is removed from project, Please Add";
}  // namespace

// Network choice: an AdMob entry is taken when the live network has the advert.

void AdsController::ShowInterstitialAd_All(int index) {
  // The loading options are reset before the search, so this happens even when no entry has the
  // advert.
  SetDefaultLoadingValues();
  for (AdNetwork network : adPriority) {
    // Entries of other networks are passed over, and an AdMob entry counts only when this slot is
    // loaded at this moment. The return after the show keeps a second matching entry from showing
    // another advert.
    if (network == AdNetwork::AdMob && InterstitialLoaded(index)) {
      ShowInterstitialAd_Admob(index);
      return;
    }
  }
  PrintStatus("No Ad Network is available");
}

void AdsController::ShowInterstitialAd_Loading_All(int index) {
  (void)index;  // the network-choice countdown always uses slot 0 here
  // Must come before the routine is started, because the countdown reads the loading options when
  // it starts and again at each tick.
  SetDefaultLoadingValues();
  // The network is not chosen here: the countdown ends by calling ShowInterstitialAd_All, which
  // walks adPriority then. Called with index 3, this still loads, waits for and shows slot 0.
  StartRoutine(AllInterstitialCountdown(0));
}

// Unlike the plain loading variant, this one passes index on to the countdown. The four options
// serve that one countdown, since the ShowInterstitialAd_All at its end calls
// SetDefaultLoadingValues.
void AdsController::ShowInterstitialAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                          bool showbackground, bool pausetimescale) {
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  StartRoutine(AllInterstitialCountdown(index));
}

// Without a loaded advert the reward is dropped and only the status line tells of it; a caller
// that must react to a failure needs the overload with a failed callback.
void AdsController::ShowRewardedAd_All(int index, AdCallback reward) {
  SetDefaultLoadingValues();
  for (AdNetwork network : adPriority) {
    if (network == AdNetwork::AdMob && RewardedLoaded(index)) {
      ShowRewardedAd_Admob(index, std::move(reward));
      return;
    }
  }
  PrintStatus("No Rewarded Ad Available");
}

void AdsController::ShowRewardedAd_All(int index, AdCallback reward, AdCallback failed) {
  SetDefaultLoadingValues();
  for (AdNetwork network : adPriority) {
    if (network == AdNetwork::AdMob && RewardedLoaded(0)) {
      // Moving the callbacks inside the loop works because the return follows at once, so no later
      // pass can use the emptied ones.
      ShowRewardedAd_Admob(index, std::move(reward), std::move(failed));
      return;
    }
  }
  PrintStatus("No Rewarded Ad Available");
  // Reached only when no entry took the request. After a match, reporting the outcome is left to
  // ShowRewardedAd_Admob.
  failed();
}

void AdsController::ShowRewardedAd_Loading_All(int index, AdCallback _reward) {
  ShowRewardedAd_Loading_All(index, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Loading_All(int index, AdCallback _reward, AdCallback _failed) {
  SetDefaultLoadingValues();
  // The routine takes both callbacks by value, so they live in its own frame across the waits,
  // after this call has returned. At the end of the countdown they move on to the three-argument
  // ShowRewardedAd_All.
  StartRoutine(AllRewardedCountdown(index, std::move(_reward), std::move(_failed)));
}

void AdsController::ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                      bool showbackground, bool pausetimescale, AdCallback _reward) {
  ShowRewardedAd_Loading_All_Custom(index, showloadingbar, showwhenloaded, showbackground, pausetimescale,
                                    std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                      bool showbackground, bool pausetimescale, AdCallback _reward,
                                                      AdCallback _failed) {
  // Set before the countdown starts for the same reason as above; the options are shared by the
  // whole facade, so a countdown already running sees the new values at its next tick too.
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  StartRoutine(AllRewardedCountdown(index, std::move(_reward), std::move(_failed)));
}

// The second network: nothing is shown and no callback runs.

void AdsController::ShowBannerAd_Max(int) { PrintStatus(kMaxRemoved); }
void AdsController::HideBannerAd_Max(int) { PrintStatus(kMaxRemoved); }
void AdsController::HideAllBanners_Max() { PrintStatus(kMaxRemoved); }

void AdsController::ShowInterstitialAd_Max(int) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowInterstitialAd_Loading_Max(int) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Max(int, AdCallback) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Max(int, AdCallback, AdCallback) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Loading_Max(int, AdCallback) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Loading_Max(int, AdCallback, AdCallback) {
  SetDefaultLoadingValues();
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Loading_Max_Custom(int, bool showloadingbar, bool showwhenloaded,
                                                      bool showbackground, bool pausetimescale, AdCallback) {
  // No countdown follows that would end in a reset, so these values stay until a later call sets
  // the options again.
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  PrintStatus(kMaxRemoved);
}

void AdsController::ShowRewardedAd_Loading_Max_Custom(int, bool showloadingbar, bool showwhenloaded,
                                                      bool showbackground, bool pausetimescale, AdCallback,
                                                      AdCallback) {
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  PrintStatus(kMaxRemoved);
}

// Stays silent, while the other operations of this network print the removal status.
void AdsController::ShowDebugger_Max() {}

// The further network: banners do nothing, shows only set the loading options.

void AdsController::ShowBannerAd_Further(int) {}
void AdsController::HideBannerAd_Further(int) {}
void AdsController::HideAllBanners_Further() {}
// Prints no status, so a caller can't tell from the log that no advert came.
void AdsController::ShowInterstitialAd_Further(int) { SetDefaultLoadingValues(); }
void AdsController::ShowInterstitialAd_Loading_Further(int) { SetDefaultLoadingValues(); }
void AdsController::ShowRewardedAd_Further(int, AdCallback, AdCallback) { SetDefaultLoadingValues(); }
void AdsController::ShowRewardedAd_Loading_Further(int, AdCallback, AdCallback) { SetDefaultLoadingValues(); }

void AdsController::ShowRewardedAd_Loading_Further_Custom(int, bool showloadingbar, bool showwhenloaded,
                                                          bool showbackground, bool pausetimescale, AdCallback,
                                                          AdCallback) {
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
}

}  // namespace game
