#include "level/t_ui_manager.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "level/complete_panel.h"
#include "level/driving_report.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "menus/load_scene_manager.h"
#include "menus/text_value_animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "state/analytics_event_names.h"
#include "state/in_app_review.h"
#include "state/sound_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr int kLastLevelIndex = 9;  // ten levels per mode; Next from the last returns to the first

// Screens log straight to the analytics service.
void LogEvent(const std::string& name) {
  if (engine::PlatformServices* services = engine::PlatformServices::Get()) services->analytics().LogEvent(name);
}

// The mode and level of this run; the saved choice when the level has no manager.
struct LevelRun {
  int mode = TGameManager::kCityMode;
  int level = 0;
};

LevelRun CurrentRun() {
  if (const TGameManager* manager = TGameManager::Instance.get()) return {manager->currentMode, manager->currentLevel};
  return {engine::PlayerPrefs::GetInt("SelectedMode"), engine::PlayerPrefs::GetInt("SelectedLevel")};
}

std::string ActiveSceneName() {
  engine::Engine* e = engine::Engine::Current();
  const engine::Scene* scene = e ? e->scenes.GetActiveScene() : nullptr;
  return scene ? scene->name() : std::string();
}

// The balance after a reward, held within the saved int's range so that a
// damaged save cannot overflow it; a negative reward (bad level data) adds nothing.
int CreditedCash(int cash, int reward) {
  if (reward < 0) {
    engine::Log::Warning("TUiManager: levelReward " + std::to_string(reward) + " is negative; nothing is credited");
    return cash;
  }
  const std::int64_t sum = static_cast<std::int64_t>(cash) + reward;
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

// Unlocks the level after `level` when `level` is the newest playable one of
// its mode (the saved key); true when it was.
bool UnlockAfter(const char* key, int level) {
  if (level != engine::PlayerPrefs::GetInt(key) || level == std::numeric_limits<std::int32_t>::max()) return false;
  engine::PlayerPrefs::SetInt(key, level + 1);
  return true;
}

void SetTarget(const engine::Ref<TextValueAnimator>& counter, int value) {
  if (counter) counter->targetValue = value;
}

}  // namespace

// Level complete. Called when the door opens at the drop-off stop; the
// passengers walk off during the wait before the panel.

void TUiManager::LevelComplete() {
  if (levelCompleting_) {
    engine::Log::Warning("TUiManager.LevelComplete: the level is already complete; ignored");
    return;
  }
  levelCompleting_ = true;
  TGameManager* manager = GameManager("LevelComplete");
  const LevelRun run = CurrentRun();
  DrivingReport::LevelCompleted(run.mode, run.level);
  const int reward = manager && manager->levelManager ? manager->levelManager->levelReward : 0;
  const int collected = manager ? manager->collectedCoins : 0;
  if (completePaneScript) {
    SetTarget(completePaneScript->levelReward, reward);
    SetTarget(completePaneScript->collectedCoins, collected);
    SetTarget(completePaneScript->totalCoins, reward + collected);
  }
  if (manager && manager->CrowdwalkingLoop) manager->CrowdwalkingLoop->Stop();
  StartRoutine(LevelCompeleteCo());
}

engine::Routine TUiManager::LevelCompeleteCo() {
  co_await engine::WaitForSeconds(kLevelCompleteDelay);
  AdsController* facade = AdsController::Instance.get();
  if (AdsCalling::IsSwitchOn("InterLevelComplete") && facade) {
    if (loading) loading->ShowInter = true;
    AdCallback onClose(this, &TUiManager::ActiveCompletePanel);
    facade->OnInterstitialClosed = onClose;
    facade->ShowInterstitialAd_Loading_Admob_Kestle(0, onClose);
  } else {
    if (loading) loading->ShowInter = false;
    ActiveCompletePanel();
  }
}

void TUiManager::ActiveCompletePanel() {
  if (LevelCompletePanel) LevelCompletePanel->SetActive(true);
  if (SoundManager::Instance) SoundManager::Instance->GamePauseSoundSetting();
  if (rewardCredited_) {
    engine::Log::Warning("TUiManager.ActiveCompletePanel: the reward of this run is already credited");
    return;
  }
  rewardCredited_ = true;

  TGameManager* manager = GameManager("ActiveCompletePanel");
  const int reward = manager && manager->levelManager ? manager->levelManager->levelReward : 0;
  const bool askForReview = manager && manager->levelManager && manager->levelManager->showInappReview;
  if (manager) {
    if (manager->bus) manager->bus->SetActive(false);
    if (manager->levelManager) manager->levelManager->gameObject().SetActive(false);
  }

  // Completing the newest playable level of the mode unlocks the next one.
  // City logs its completion always, OffRoad only for the newest level.
  const LevelRun run = CurrentRun();
  if (run.mode == TGameManager::kCityMode) {
    UnlockAfter("UnlockedCityLevels", run.level);
    LogEvent(AnalyticsEventNames::CompleteLevel(run.mode, run.level));
  } else if (UnlockAfter("UnlockedOffRoadLevels", run.level)) {
    LogEvent(AnalyticsEventNames::CompleteLevel(run.mode, run.level));
  }

  // Only the reward is banked; the collected coins are shown, not added.
  engine::PlayerPrefs::SetInt("Cash", CreditedCash(engine::PlayerPrefs::GetInt("Cash"), reward));

  ShowPanelBanners();
  if (askForReview && InAppReview::Instance) InAppReview::Instance->ReviewApp();
}

// Leaving the level: UI click first; the move goes through the loading screen.

void TUiManager::Restart() {
  PlayUIClickSound(SoundManager::ButtonClick1);
  if (LeavingAlready("Restart")) return;
  engine::Time::SetTimeScale(1.f);
  SetNextScene(ActiveSceneName());
  RequestLeavingInterstitial("InterRestartClick");
  LoadingAfterRestart_Inetr();
  const LevelRun run = CurrentRun();
  LogEvent(AnalyticsEventNames::RestartLevel(run.mode, run.level));
}

// The same scene is reloaded; the level start picks the next level object.
void TUiManager::Next() {
  PlayUIClickSound(SoundManager::ButtonClick1);
  if (LeavingAlready("Next")) return;
  const LevelRun run = CurrentRun();
  LogEvent(AnalyticsEventNames::NextLevel(run.mode, run.level));
  const int selected = engine::PlayerPrefs::GetInt("SelectedLevel");
  engine::PlayerPrefs::SetInt("SelectedLevel", selected < kLastLevelIndex ? selected + 1 : 0);
  SetNextScene(ActiveSceneName());
  RequestLeavingInterstitial("InterNextClick");
  LoadingAfterRestart_Inetr();
}

void TUiManager::Home() {
  PlayUIClickSound(SoundManager::ButtonClick1);
  if (LeavingAlready("Home")) return;
  engine::Time::SetTimeScale(1.f);
  RequestLeavingInterstitial("InterHomeClick");
  SetNextScene(kMainMenuScene);
  LoadingAfterRestart_Inetr();
  const LevelRun run = CurrentRun();
  LogEvent(AnalyticsEventNames::HomeLevel(run.mode, run.level));
}

bool TUiManager::LeavingAlready(const char* operation) const {
  if (!loading || !loading->gameObject().activeSelf()) return false;
  engine::Log::Warning(std::string("TUiManager.") + operation + ": the level is already being left; ignored");
  return true;
}

void TUiManager::SetNextScene(const std::string& sceneName) {
  fallbackSceneName_ = sceneName;
  if (loading) loading->nextSceneName = sceneName;
}

void TUiManager::RequestLeavingInterstitial(const char* remoteSwitch) {
  AdsController* facade = AdsController::Instance.get();
  const bool requested = AdsCalling::IsSwitchOn(remoteSwitch) && facade;
  if (requested) facade->ShowInterstitialAd_Loading_Admob(0);
  if (loading) loading->ShowInter = requested;
}

void TUiManager::LoadingAfterRestart_Inetr() {
  if (loading) {
    loading->gameObject().SetActive(true);
    return;
  }
  engine::Log::Error("TUiManager: no loading screen; loading '" + fallbackSceneName_ + "' directly");
  if (engine::Engine* e = engine::Engine::Current()) e->scenes.LoadScene(fallbackSceneName_);
}

}  // namespace game
