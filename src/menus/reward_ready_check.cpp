/*
 * Enabling the component disables its button, hides the button's active descendants and starts a
 * routine that polls the ad manager; the first positive poll undoes both. The list of transforms
 * is rebuilt at each enable, whereas hidden_ carries over if the component is disabled before a
 * video is ready, so what was hidden earlier still comes back later.
 */
#include "menus/reward_ready_check.h"

#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/ad_rewarded.h"
#include "platform/ui/button.h"

#include <cmath>

namespace game {

namespace {

// Depth first, parent before children, which puts the starting object at index 0.
void Collect(engine::GameObject& object, std::vector<engine::Transform*>& out) {
  out.push_back(&object.transform());
  for (const auto& child : object.children()) Collect(*child, out);
}

}  // namespace

void RewardReadyCheck::Awake() {
  if (!RewardedBtn) RewardedBtn = gameObject().GetComponent<engine::Button>();
  if (!std::isfinite(RecheckTime) || RecheckTime <= 0.f) {
    engine::Log::Warning("RewardReadyCheck: RecheckTime must be above 0 seconds; using 2");
    RecheckTime = 2.f;
  }
}

void RewardReadyCheck::OnEnable() {
  engine::Button* button = RewardedBtn.get();
  if (!button) {
    engine::Log::Error("RewardReadyCheck on '" + gameObject().name + "': no button to guard; set RewardedBtn");
    return;
  }
  button->interactable = false;
  heirarchy.clear();
  if (button->gameObject().childCount() > 0) {
    Collect(button->gameObject(), heirarchy);
    // Starts at 1 so that the button itself stays active.
    for (std::size_t i = 1; i < heirarchy.size(); ++i) {
      engine::GameObject& child = heirarchy[i]->gameObject();
      // On a second enable this also keeps children that are still hidden from being listed twice.
      if (!child.activeSelf()) continue;
      hidden_.push_back(&child);
      child.SetActive(false);
    }
  }
  check_ = StartRoutine(CheckRoutine());
}

void RewardReadyCheck::OnDisable() { StopRoutine(check_); }

bool RewardReadyCheck::RewardedVideoReady() {
  AdsController* facade = AdsController::Instance.get();
  AdmobManager* manager = facade ? facade->_admobManager.get() : nullptr;
  if (!manager || manager->_rewardedAd.empty()) return false;
  const auto& ad = manager->_rewardedAd.front();
  return ad && ad->CanShowAd();
}

// Checks before the first wait, so a video already loaded frees the button without a delay. After
// one success the polling ends until the next enable.
engine::Routine RewardReadyCheck::CheckRoutine() {
  while (!RewardedVideoReady()) co_await engine::WaitForSecondsRealtime(RecheckTime);
  if (engine::Button* button = RewardedBtn.get()) button->interactable = true;
  ShowHierarchy();
}

void RewardReadyCheck::ShowHierarchy() {
  if (!heirarchy.empty()) heirarchy.front()->gameObject().SetActive(true);
  for (const auto& child : hidden_)
    if (engine::GameObject* o = child.get()) o->SetActive(true);
  hidden_.clear();
}

}  // namespace game
