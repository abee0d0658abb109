/*
 * Runs the splash as a chain of timed routines: Start launches LevelLoading, which calls
 * StartLoading, which launches LoadAsyncScene. Once that holds a load operation, Is_filling lets
 * Update move the bar towards the load's progress. A full bar starts Loaded, which permits the
 * scene activation.
 */
#include "menus/splash_handler.h"

#include "menus/held_scene_load.h"
#include "menus/loading_bar_rule.h"
#include "platform/core/async_operation.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kSplashBarRate = 0.6f;
}  // namespace

void Splash_handler::Start() {
  if (splash) splash->SetActive(true);
  if (engine::PlatformServices* services = engine::PlatformServices::Get())
    services->os().SetSleepTimeout(engine::OsServices::kNeverSleep);
  if (filler_image) filler_image->SetFillAmount(0.f);
  engine::PlayerPrefs::SetInt("FromSplash", 1);
  StartRoutine(LevelLoading());
}

engine::Routine Splash_handler::LevelLoading() {
  co_await engine::WaitForSeconds(3.0);
  StartLoading();
}

void Splash_handler::StartLoading() {
  if (splash) splash->SetActive(false);
  if (loadingPanel) loadingPanel->SetActive(true);
  StartRoutine(LoadAsyncScene());
}

engine::Routine Splash_handler::LoadAsyncScene() {
  co_await engine::WaitForSeconds(1.0);
  asyncLoad = StartHeldSceneLoad(kFirstSceneName, "Splash_handler");
  // Without an operation the flag stays false, so Update returns early and the bar stays at 0.
  Is_filling = asyncLoad != nullptr;
}

void Splash_handler::Update() {
  if (!Is_filling || !asyncLoad) return;
  // Continues from the fill on screen; barFill_ takes over when the scene has no bar image.
  const float fill = filler_image ? filler_image->fillAmount() : barFill_;
  barFill_ = std::clamp(LoadingBarStep(fill, asyncLoad->progress, engine::Time::deltaTime(), kSplashBarRate), 0.f, 1.f);
  if (filler_image) filler_image->SetFillAmount(barFill_);
  // Update keeps running during Loaded's 0.15 s wait with the bar still full, so activating_
  // limits Loaded to one start.
  if (barFill_ >= 1.f && !activating_) {
    activating_ = true;
    StartRoutine(Loaded());
  }
}

engine::Routine Splash_handler::Loaded() {
  co_await engine::WaitForSecondsRealtime(0.15);
  if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

}  // namespace game
