/*
 * Shows the bottom-left banner through AdsCalling and hides it through AdsController; each step is
 * skipped while its instance is null.
 */
#include "ads/ads_panel.h"

#include "ads/ads_calling.h"
#include "ads/ads_controller.h"

namespace game {

void Ads_Panel::OnEnable() {
  if (AdsCalling::Instance) AdsCalling::Instance->ShowBottomLeft();
}

void Ads_Panel::OnDisable() {
  if (AdsController::Instance) AdsController::Instance->HideBannerAd_Admob(AdsCalling::kBottomLeftSlot);
}

}  // namespace game
