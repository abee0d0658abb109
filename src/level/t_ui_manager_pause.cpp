/*
 * Stops and restarts play around the pause panel. GamePause sets the paused time scale first, then
 * either opens the panel directly or lets an interstitial open it through its close callback.
 * ResumeGame restores time, banners, panel and sound. ShowPanelBanners also serves the
 * level-complete panel.
 */
#include "level/t_ui_manager.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "menus/load_scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "state/sound_manager.h"

namespace game {

void TUiManager::GamePause() {
  engine::Time::SetTimeScale(kPausedTimeScale);
  AdsController* facade = AdsController::Instance.get();
  if (AdsCalling::IsSwitchOn("InterGamePause") && facade) {
    if (loading) loading->ShowInter = true;
    AdCallback onClose(this, &TUiManager::ActivePauseScreen);
    facade->OnInterstitialClosed = onClose;
    facade->ShowInterstitialAd_Loading_Admob_Kestle(0, onClose);
  } else {
    if (loading) loading->ShowInter = false;
    ActivePauseScreen();
  }
}

// The interstitial's countdown hands the time scale back at 1 when it ends,
// so the panel freezes the game again when it opens (unless something else,
// such as the offline watch, holds it at 0).
void TUiManager::ActivePauseScreen() {
  if (PanelPause) PanelPause->SetActive(true);
  if (engine::Time::timeScale() != 0.f) engine::Time::SetTimeScale(kPausedTimeScale);
  if (SoundManager::Instance) SoundManager::Instance->GamePauseSoundSetting();
  ShowPanelBanners();
}

void TUiManager::ResumeGame() {
  // The scale goes to 1 whatever it was before the pause; no earlier value is kept.
  engine::Time::SetTimeScale(1.f);
  if (AdsCalling* ads = AdsCalling::Instance.get()) {
    ads->HideAllBanner();
    if (AdsCalling::IsSwitchOn("BannerTopLeft")) {
      ads->ShowLeftBanner();
      ads->ShowRightBanner();
    } else {
      ads->ShowAdaptiveBanner();
    }
  }
  if (PanelPause) PanelPause->SetActive(false);
  if (SoundManager::Instance) SoundManager::Instance->GameResumeSoundSetting();
}

void TUiManager::ShowPanelBanners() {
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads) return;
  ads->HideAllBanner();
  // The side pair needs TwoBanners off and BannerTopLeft on; every other combination gives the
  // adaptive banner. ResumeGame looks at BannerTopLeft alone, so with both switches on the panel
  // shows the adaptive banner and driving shows the pair.
  if (AdsCalling::IsSwitchOn("TwoBanners") || !AdsCalling::IsSwitchOn("BannerTopLeft")) {
    ads->ShowAdaptiveBanner();
  } else {
    ads->ShowLeftBanner();
    ads->ShowRightBanner();
  }
  ads->ShowBottomLeft();
}

}  // namespace game
