/*
 * Turns named requests from the game's screens into calls on the AdsController facade, with remote
 * switches deciding which banners and interstitials may appear. Banner calls pass through
 * ShowBanner, which checks the switch and the facade, then shows the advert and its matching
 * screen area under the same slot number. The two layouts first hide every banner, then choose
 * between a left and right pair and the adaptive one. Rewarded calls use slot 0 and differ only in
 * what runs on failure. Without a facade no advert is requested.
 */
#include "ads/ads_calling.h"

#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "state/firebase_remote_config_handler.h"

#include <string>

namespace game {

void AdsCalling::Awake() {
  // The gateway that wakes last takes over; there is no duplicate check.
  Instance = this;
  // Keeps the gateway's object alive across scene changes, so Instance stays usable in the next
  // scene.
  engine::DontDestroyOnLoad(&gameObject());
}

void AdsCalling::OnDestroy() {
  // When a newer gateway has taken over, the older one's end must not clear the newer one's entry.
  if (Instance.get() == this) Instance = nullptr;
}

// Only the exact text "True" counts as on. "true", "1" or a missing settings handler all read as
// off.
bool AdsCalling::IsSwitchOn(std::string_view key) {
  const FirebaseRemoteConfigHandler* settings = FirebaseRemoteConfigHandler::Instance();
  return settings && settings->GetRemoteDataValueByString(key) == "True";
}

// Banners.

void AdsCalling::ShowBanner(std::string_view key, int slot) {
  if (!IsSwitchOn(key)) return;
  AdsController* facade = AdsController::Instance.get();
  if (!facade) return;  // no banner can show, so no area either
  facade->ShowBannerAd_Admob(slot);
  SetAreaActive(slot, true);
}

void AdsCalling::ShowLeftBanner() { ShowBanner("BannerTopLeft", kTopLeftSlot); }
void AdsCalling::ShowRightBanner() { ShowBanner("BannerTopRight", kTopRightSlot); }
void AdsCalling::ShowBottomLeft() { ShowBanner("BannerBottomLeft", kBottomLeftSlot); }
void AdsCalling::ShowAdaptiveBanner() { ShowBanner("AdaptiveBanner", kAdaptiveSlot); }

void AdsCalling::HideMrecBanner() {
  // The area is hidden even when there is no facade, so no empty frame stays on screen.
  if (AdsController* facade = AdsController::Instance.get()) facade->HideBannerAd_Admob(kBottomLeftSlot);
  SetAreaActive(kBottomLeftSlot, false);
}

void AdsCalling::HideAllBanner() {
  if (AdsController* facade = AdsController::Instance.get()) facade->HideAllBanners_Admob();
  HideAllBannerAreas();
}

void AdsCalling::HideAllBannerAreas() {
  for (int slot = 0; slot < kBannerAreaCount; ++slot) SetAreaActive(slot, false);
}

// The slot is not range-checked, so callers must pass an index below the size of BannersArea. An
// entry with no object is skipped.
void AdsCalling::SetAreaActive(int slot, bool active) {
  if (engine::GameObject* area = BannersArea[static_cast<std::size_t>(slot)].get()) area->SetActive(active);
}

// BannerTopLeft alone picks the layout, while ShowRightBanner still checks its own switch. With
// BannerTopLeft on and BannerTopRight off, only the left banner shows and the adaptive one does
// not step in.
void AdsCalling::ShowBannerLayoutA() {
  if (!AdsController::Instance) return;
  HideAllBanner();
  if (!IsSwitchOn("BannerTopLeft")) {
    ShowAdaptiveBanner();
    return;
  }
  ShowLeftBanner();
  ShowRightBanner();
}

void AdsCalling::ShowBannerLayoutB() {
  if (!AdsController::Instance) return;
  HideAllBanner();
  // The pair needs TwoBanners off and BannerTopLeft on; the other three combinations give the
  // adaptive banner.
  if (IsSwitchOn("TwoBanners") || !IsSwitchOn("BannerTopLeft")) {
    ShowAdaptiveBanner();
    return;
  }
  ShowLeftBanner();
  ShowRightBanner();
}

// Interstitials.

void AdsCalling::ShowInterInGameCutScene() {
  if (IsSwitchOn("InterInGameCutScene") && AdsController::Instance)
    AdsController::Instance->ShowInterstitialAd_Loading_Admob(0);
}

void AdsCalling::ShowInterUnderDelevopment() {
  if (IsSwitchOn("InterUnderDelevopment") && AdsController::Instance)
    AdsController::Instance->ShowInterstitialAd_Loading_Admob(0);
}

// Rewarded placements. None checks a switch: the screens decide whether the
// offer is shown at all. The caller's failure callback is used only where the
// placement says so.

void AdsCalling::ShowRewardedWithAdFailedPanel(AdCallback giveReward) {
  // Failure opens this object's own panel, so the placements that come through here drop the
  // callback their caller passed.
  if (AdsController* facade = AdsController::Instance.get())
    facade->ShowRewardedAd_Admob(0, std::move(giveReward), AdCallback(this, &AdsCalling::ActiveAdFailedPanel));
}

void AdsCalling::ShowRewardedVideoTryVehicle(AdCallback _giveReward, AdCallback) {
  ShowRewardedWithAdFailedPanel(std::move(_giveReward));
}

void AdsCalling::ShowRewardedVideoUnlockLevel(AdCallback _giveReward, AdCallback) {
  ShowRewardedWithAdFailedPanel(std::move(_giveReward));
}

void AdsCalling::ShowRewardedInter(AdCallback _giveReward, AdCallback) {
  ShowRewardedWithAdFailedPanel(std::move(_giveReward));
}

void AdsCalling::ShowRewardedVideo(AdCallback _giveReward, AdCallback) {
  // Here failure goes to the facade's own notice instead of the panel.
  if (AdsController* facade = AdsController::Instance.get())
    facade->ShowRewardedAd_Admob(0, std::move(_giveReward), AdCallback(facade, &AdsController::ShowAdisNotAvaible));
}

void AdsCalling::ShowRewardedInterWeather(AdCallback _giveReward, AdCallback _rewardFail) {
  // The caller's failure callback is handed on, so the screen itself reacts when no advert can
  // show. Without a facade neither callback runs.
  if (AdsController* facade = AdsController::Instance.get())
    facade->ShowRewardedAd_Admob(0, std::move(_giveReward), std::move(_rewardFail));
}

void AdsCalling::ShowRewardedInterToSkippCutScene(AdCallback _giveReward, AdCallback _rewardFail) {
  ShowRewardedInterWeather(std::move(_giveReward), std::move(_rewardFail));
}

// The ad-failed panel, for 2 s of real time so it also runs while paused.

void AdsCalling::ActiveAdFailedPanel() { StartRoutine(AdFailedPanelRoutine()); }

engine::Routine AdsCalling::AdFailedPanelRoutine() {
  if (engine::GameObject* panel = AdnotAvaileblePAnel.get()) panel->SetActive(true);
  co_await engine::WaitForSecondsRealtime(2.0);
  // Fetched again rather than kept across the wait, since the panel may be gone after those 2 s.
  if (engine::GameObject* panel = AdnotAvaileblePAnel.get()) panel->SetActive(false);
}

}  // namespace game
