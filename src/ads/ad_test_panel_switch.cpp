/*
 * Hides its own object outside test mode and switches the advert test panel, which is looked up
 * afresh on each call rather than cached.
 */
#include "ads/ad_test_panel_switch.h"

#include "ads/ads_controller.h"
#include "ads/testingads.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

void AdTestPanelSwitch::OnEnable() {
  const AdsController* facade = AdsController::Instance.get();
  // A missing facade counts as not being in test mode.
  if (!facade || !facade->TestMode) gameObject().SetActive(false);
}

void AdTestPanelSwitch::OpenTestPanel() { ShowTestPanel(true); }

// True includes inactive objects; without it a hidden panel could not be found and reopened.
Testingads* AdTestPanelSwitch::FindTestPanel() { return engine::FindObjectOfType<Testingads>(true); }

void AdTestPanelSwitch::ShowTestPanel(bool shown) {
  Testingads* panel = FindTestPanel();
  if (!panel) {
    // Hiding an absent panel is already done, so only a show request warns.
    if (shown) engine::Log::Warning("AdTestPanelSwitch: this game has no advert test panel");
    return;
  }
  panel->gameObject().SetActive(shown);
}

void AdTestPanelSwitch::ToggleTestPanel() {
  if (Testingads* panel = FindTestPanel()) ShowTestPanel(!panel->gameObject().activeSelf());
}

}  // namespace game
