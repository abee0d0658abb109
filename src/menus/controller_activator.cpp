/*
 * Loads the gameplay scene on top of the running one while an overlay bar fills. OnEnable starts
 * the load held back, Update moves the bar from the load's progress, and LoadAsyncScene waits for
 * the load, shows a full bar for half a second, then lets the scene activate and hides the
 * overlay. asyncLoad is both the source of the progress and the mark that a load has begun.
 */
#include "menus/controller_activator.h"

#include "menus/loading_bar_rule.h"
#include "platform/core/async_operation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "state/sound_manager.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kOverlayBarRate = 1.f;
// The engine reports 0.9 for a load held back; a hair below counts too.
constexpr float kLoadedProgress = 0.9f - 1e-6f;
}  // namespace

void ControllerActivator::OnEnable() {
  if (asyncLoad) return;  // enabled again while its load runs: one load only
  if (SoundManager::Instance) SoundManager::Instance->GamePauseSoundSetting();
  nextSceneName = kGameplaySceneName;
  engine::Engine* e = engine::Engine::Current();
  if (e && e->scenes.BuildIndexOf(nextSceneName) >= 0)
    asyncLoad = e->scenes.LoadSceneAsync(nextSceneName, engine::LoadSceneMode::Additive);
  if (!asyncLoad) {
    // The level stays playable as it is: no overlay, sound back on.
    engine::Log::Error("ControllerActivator: no scene named '" + nextSceneName +
                       "' in the build; the level runs without it (register the scene)");
    if (SoundManager::Instance) SoundManager::Instance->GameResumeSoundSetting();
    if (loading) loading->SetActive(false);
    return;
  }
  // Set before the routine starts, so the scene cannot appear until LoadAsyncScene allows it.
  asyncLoad->allowSceneActivation = false;
  isFilling = true;
  StartRoutine(LoadAsyncScene());
}

void ControllerActivator::Update() {
  if (!isFilling || !asyncLoad) return;
  const float deltaTime = std::clamp(engine::Time::deltaTime(), 0.f, 1.f);
  // Without a filler image, barFill_ alone carries the fill from frame to frame.
  const float fill = filler_image ? filler_image->fillAmount() : barFill_;
  barFill_ = std::clamp(LoadingBarStep(fill, asyncLoad->progress, deltaTime, kOverlayBarRate), 0.f, 1.f);
  if (filler_image) filler_image->SetFillAmount(barFill_);
}

engine::Routine ControllerActivator::LoadAsyncScene() {
  while (asyncLoad->progress < kLoadedProgress) co_await engine::NextFrame();
  if (filler_image) filler_image->SetFillAmount(1.f);
  co_await engine::WaitForSeconds(0.5);
  asyncLoad->allowSceneActivation = true;
  if (loading) loading->SetActive(false);
}

}  // namespace game
