/*
 * Drives three rain objects through an endless routine begun at Start. The strengths run low,
 * medium, high, medium, low at 10 s each, so the rain lasts 50 s and a whole cycle 90 to 109 s.
 */
#include "level/rain_manager.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace game {

void RainManager::Start() {
  if (!rain_low) LogSceneDataError(*this, "rain_low", "is not set; that strength shows nothing");
  if (!rain_medium) LogSceneDataError(*this, "rain_medium", "is not set; that strength shows nothing");
  if (!rain_high) LogSceneDataError(*this, "rain_high", "is not set; that strength shows nothing");
  StartRoutine(RainCycle());
}

void RainManager::Show(const engine::Ref<engine::GameObject>& rain, bool shown) {
  // A missing strength is skipped but keeps its 10 s.
  if (rain) rain->SetActive(shown);
}

engine::Routine RainManager::RainCycle() {
  for (;;) {
    ++cycles_;
    // The + 1 brings the longest pause, 59, into reach.
    co_await engine::WaitForSeconds(engine::Random::Range(kShortestPause, kLongestPause + 1));
    Show(rain_low, true);
    co_await engine::WaitForSeconds(kStepLength);
    // The next strength is switched on before the old one goes off, so the rain has no gap.
    Show(rain_medium, true);
    Show(rain_low, false);
    co_await engine::WaitForSeconds(kStepLength);
    Show(rain_high, true);
    Show(rain_medium, false);
    co_await engine::WaitForSeconds(kStepLength);
    Show(rain_medium, true);
    Show(rain_high, false);
    co_await engine::WaitForSeconds(kStepLength);
    Show(rain_medium, false);
    Show(rain_low, true);
    co_await engine::WaitForSeconds(kStepLength);
    Show(rain_low, false);
  }
}

}  // namespace game
