#include "menus/load_scene_manager.h"

#include "ads/ads_calling.h"
#include "menus/held_scene_load.h"
#include "menus/loading_bar_rule.h"
#include "platform/core/async_operation.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace game {

void LoadSceneManager::OnEnable() {
  // Enabled again while its load runs (it never is in the game): the bar
  // goes on; a second load would queue behind the held one for good.
  if (asyncLoad) return;
  asyncLoad = StartHeldSceneLoad(nextSceneName, "LoadSceneManager");
  // A load that cannot start (logged) leaves the screen up: a loading screen
  // never takes itself down; the scene change does.
  if (!asyncLoad) return;
  Is_filling = true;
  ShowLoadingBanners();
}

void LoadSceneManager::ShowLoadingBanners() {
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads) return;
  ads->HideAllBanner();
  ads->ShowBannerLayoutB();
  if (!ShowInter) ads->ShowBottomLeft();
}

void LoadSceneManager::Update() {
  if (!asyncLoad || !Is_filling) return;
  const float fill = filler_image ? filler_image->fillAmount() : barFill_;
  barFill_ = std::clamp(LoadingBarStep(fill, asyncLoad->progress, engine::Time::deltaTime(), speed), 0.f, 1.f);
  if (filler_image) filler_image->SetFillAmount(barFill_);
  if (barFill_ >= 1.f && !activating_) {
    activating_ = true;
    StartRoutine(Loaded());
  }
}

engine::Routine LoadSceneManager::Loaded() {
  co_await engine::WaitForSecondsRealtime(0.15);
  if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

}  // namespace game
