/*
 * Passes the presses of a debug panel on to the ad facade, which is looked up anew at each press,
 * so a press without a facade does nothing. Rewarded buttons hand over a callback bound to this
 * component, whose only effect is a log line. Apart from the buttons, Start launches a routine
 * that writes the test mode state to a label once.
 */
#include "ads/testingads.h"

#include "ads/ad_callback.h"
#include "ads/ads_controller.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace game {

namespace {
AdsController* Facade() { return AdsController::Instance.get(); }
}  // namespace

void Testingads::Start() { StartRoutine(ShowTestMode()); }

engine::Routine Testingads::ShowTestMode() {
  co_await engine::WaitForSeconds(2.0);
  // Looked up after the wait, so a facade that appears during those two seconds is still found.
  AdsController* facade = Facade();
  if (!facade) co_return;
  // Read once: a later change of TestMode does not reach the label.
  if (engine::Text* text = adstext.get()) text->text = facade->TestMode ? "TestMode is ON" : "TestMode is OFF";
}

// Builds a new callback for each press, because a callback can be spent and one kept in a field
// could not serve a second advert.
AdCallback Testingads::Reward() { return AdCallback(this, &Testingads::REWARD); }

void Testingads::REWARD() { engine::Log::Debug("REWARDED"); }

void Testingads::ShowBanner_Admob(int index) {
  if (AdsController* f = Facade()) f->ShowBannerAd_Admob(index);
}

void Testingads::HideBanner_Admob(int index) {
  if (AdsController* f = Facade()) f->HideBannerAd_Admob(index);
}

void Testingads::HideBanner_All() {
  if (AdsController* f = Facade()) {
    f->HideAllBanners_Admob();
    // Only prints the status that this network is removed; the AdMob call before it does the
    // hiding.
    f->HideAllBanners_Max();
  }
}

void Testingads::DestroyBanner_Admob(int index) {
  if (AdsController* f = Facade()) f->DestroyBannerAd_Admob(index);
}

void Testingads::ShowInterStitial_Admob() {
  if (AdsController* f = Facade()) f->ShowInterstitialAd_Admob(0);
}

void Testingads::ShowInterStitialLoading_Admob() {
  if (AdsController* f = Facade()) f->ShowInterstitialAd_Loading_Admob(0);
}

void Testingads::ShowRewarded_Admob() {
  // The null failure callback selects the three-argument overload, so a failed show has no handler
  // here.
  if (AdsController* f = Facade()) f->ShowRewardedAd_Admob(0, Reward(), nullptr);
}

void Testingads::ShowRewardedLoading_Admob() {
  if (AdsController* f = Facade()) f->ShowRewardedAd_Loading_Admob(0, Reward());
}

void Testingads::ShowRewardedInterstitial_Admob() {
  if (AdsController* f = Facade()) f->ShowRewardedInterstitialAd_Admob(0, Reward());
}

void Testingads::ShowRewardedInterstitialLoading_Admob() {
  if (AdsController* f = Facade()) f->ShowRewardedInterstitialAd_Loading_Admob(0, Reward());
}

void Testingads::ShowInterStitial_All() {
  if (AdsController* f = Facade()) f->ShowInterstitialAd_All(0);
}

void Testingads::ShowInterStitial_Loading_All() {
  // Starts a countdown and returns; whether a network has the advert is decided when the countdown
  // ends.
  if (AdsController* f = Facade()) f->ShowInterstitialAd_Loading_All(0);
}

void Testingads::ShowRewarded_All() {
  if (AdsController* f = Facade()) f->ShowRewardedAd_All(0, Reward(), nullptr);
}

void Testingads::ShowRewardedAd_Loading_All() {
  if (AdsController* f = Facade()) f->ShowRewardedAd_Loading_All(0, Reward(), nullptr);
}

void Testingads::ShowBanner_MAX(int index) {
  if (AdsController* f = Facade()) f->ShowBannerAd_Max(index);
}

void Testingads::HideBanner_MAX(int index) {
  if (AdsController* f = Facade()) f->HideBannerAd_Max(index);
}

void Testingads::ShowInterStitial_MAX() {
  if (AdsController* f = Facade()) f->ShowInterstitialAd_Max(0);
}

void Testingads::ShowInterStitial_Loading_MAX() {
  if (AdsController* f = Facade()) f->ShowInterstitialAd_Loading_Max(0);
}

void Testingads::ShowRewarded_MAX() {
  // REWARD never runs from this button, since the facade drops the callback and only prints a
  // status.
  if (AdsController* f = Facade()) f->ShowRewardedAd_Max(0, Reward());
}

void Testingads::ShowRewardedLoading_Max() {
  if (AdsController* f = Facade()) f->ShowRewardedAd_Loading_Max(0, Reward());
}

void Testingads::ShowDebugger_Max() {
  // The facade's method is empty, so this button has no visible effect.
  if (AdsController* f = Facade()) f->ShowDebugger_Max();
}

}  // namespace game
