/*
 * Runs the level map from the choice of a mode to the start of a load. ModeClick saves
 * "SelectedMode", and the later steps read it back, so the look, the level count and the unlock
 * key follow one mode. SetLevelBtnStatus copies the saved progress into tempUnlockedLevels and
 * paints the buttons from it; LevelBtnClick compares against that copy, so the refresh must run
 * after a change of mode or progress. Panel changes and the level load run as routines, after
 * their click handler has returned.
 */
#include "menus/level_selection.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "menus/load_scene_manager.h"
#include "menus/menu_actions.h"
#include "menus/modes.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/analytics_event_names.h"
#include "state/sound_manager.h"

namespace game {

namespace {

// Every mode other than City uses the off-road key.
const char* UnlockKey(int mode) { return mode == City ? "UnlockedCityLevels" : "UnlockedOffRoadLevels"; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::CanvasGroup>& group, bool interactable) {
  if (engine::CanvasGroup* g = group.get()) g->interactable = interactable;
}

}  // namespace

void LevelSelection::Start() {
  if (engine::Text* text = topCash.get()) text->text = std::to_string(engine::PlayerPrefs::GetInt("Cash"));
  if (AdsCalling* ads = AdsCalling::Instance.get()) {
    // Hiding comes first; the other way round it would take down the banner just asked for.
    ads->HideAllBanner();
    ads->ShowBannerLayoutA();
  }
}

void LevelSelection::ModeClick(int mode) {
  engine::PlayerPrefs::SetInt("SelectedMode", mode);
  // Blocks a second mode click while the 1.1 s change runs (0.1 + 0.6 + 0.4). LevelsToMode makes
  // the panel interactable again.
  SetInteractable(modeCanvasGroup, false);
  menu_actions::PlayUiClip(SoundManager::ButtonClick3);
  StartRoutine(ModeToLevels());
}

engine::Routine LevelSelection::ModeToLevels() {
  co_await engine::WaitForSeconds(0.1);
  PlayTransition("ScreenChnageTransIn");
  co_await engine::WaitForSeconds(0.6);
  // The panels are swapped in two steps around the transition: the old one goes 0.6 s after the
  // "in" state starts, the new one comes 0.4 s after the "out" state starts.
  SetActive(modePanel, false);
  PlayTransition("ScreenChnageTransOut");
  co_await engine::WaitForSeconds(0.4);
  SetActive(LevelPanel, true);
  SetLevelBtnStatus();
}

void LevelSelection::ApplyModeLook() {
  const int mode = engine::PlayerPrefs::GetInt("SelectedMode");
  // Without a look for the mode, the sprites and the backdrop stay as they are. The size is cast
  // to int so that the comparison is signed.
  if (mode < 0 || mode >= static_cast<int>(modeLooks.size())) return;
  const LevelMapLook& look = modeLooks[static_cast<std::size_t>(mode)];
  selectedSprite = look.selectedSprite;
  completedSprite = look.completedSprite;
  lockedSprite = look.lockedSprite;
  rewardSprite = look.rewardSprite;
  if (engine::Image* image = background.get()) image->sprite = look.backdrop;
}

void LevelSelection::SetLevelBtnStatus() {
  // Must come before the loop, which assigns the sprites that this call chooses.
  ApplyModeLook();
  const int mode = engine::PlayerPrefs::GetInt("SelectedMode");
  if (mode == City)
    tempUnlockedLevels = engine::PlayerPrefs::GetInt("UnlockedCityLevels");
  else if (mode == OffRoad)
    tempUnlockedLevels = engine::PlayerPrefs::GetInt("UnlockedOffRoadLevels");

  // With u = 3, levels 0 to 2 are completed, 3 is the newest, 4 is the reward level and 5 onwards
  // are locked.
  const int u = tempUnlockedLevels;
  const int count = LevelCount();
  for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
    const LevelData& level = Levels[static_cast<std::size_t>(i)];
    // The loop covers every button, not just the first count, so buttons hidden for a mode with
    // fewer levels come back for one with more.
    if (engine::Button* button = level.btn.get()) button->gameObject().SetActive(i < count);
    const bool completed = i < u;
    const bool newest = i == u;
    const bool reward = u < i && i - 1 == u;  // written this way so u near the int limit cannot overflow
    // The reward level keeps its lock image although its button can be pressed, since the press
    // offers the video.
    SetActive(level.lockImage, !(completed || newest));
    if (engine::Image* image = level.btnStatusImage.get())
      image->sprite = completed ? completedSprite : newest ? selectedSprite : reward ? rewardSprite : lockedSprite;
    if (engine::Button* button = level.btn.get()) button->interactable = completed || newest || reward;
    SetActive(level.highlighter, newest);
  }
}

void LevelSelection::LevelBtnClick(int index) {
  menu_actions::PlayUiClip(SoundManager::ButtonClick3);
  if (!IsLevel(index)) {
    engine::Log::Error("LevelSelection::LevelBtnClick: there is no level " + std::to_string(index) + " (" +
                       std::to_string(LevelCount()) + " levels in this mode); check the button's argument");
    return;
  }
  // Only the level right after the newest leads to the video: with 3 unlocked, that is level 4.
  // Levels further on are held back by their buttons not being interactable, not by this test.
  if (tempUnlockedLevels < index && index - 1 == tempUnlockedLevels) {
    engine::Log::Debug("Rewarded Click Hao ha ");
    if (AdsCalling* ads = AdsCalling::Instance.get())
      ads->ShowRewardedVideoUnlockLevel(AdCallback(this, &LevelSelection::LevelClickReward), nullptr);
    // Nothing is selected or saved on this path; once the reward has come, the player clicks the
    // level again to play it.
    return;
  }
  SetInteractable(LevelsCG, false);
  // The old level is repainted before the new one. When both are the same level, the second call
  // wins and it ends up with the selected sprite.
  SetButtonSprite(currentSelectedLvl, completedSprite);
  currentSelectedLvl = index;
  SetButtonSprite(currentSelectedLvl, selectedSprite);
  engine::PlayerPrefs::SetInt("SelectedLevel", index);
  const bool intro = engine::PlayerPrefs::GetInt("SelectedMode") == OffRoad && index == 0;
  // The scene name has to be in place before StartLoading activates the screen, whose OnEnable
  // reads it. Only the first off-road level goes through the intro scene.
  if (LoadSceneManager* screen = loading.get()) screen->nextSceneName = intro ? "Off Road Intro Cut Scene" : "WeatherSelection";
  StartRoutine(StartLoading());
}

engine::Routine LevelSelection::StartLoading() {
  co_await engine::WaitForSeconds(0.1);
  if (LoadSceneManager* screen = loading.get()) screen->gameObject().SetActive(true);
}

void LevelSelection::LevelClickReward() {
  const int mode = engine::PlayerPrefs::GetInt("SelectedMode");
  const char* key = UnlockKey(mode);
  // Adds to the saved value, not to tempUnlockedLevels. From 3 it becomes 4, the event below still
  // carries 3, and the refresh then makes level 4 the newest and level 5 the reward level.
  engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key) + 1);
  menu_actions::LogAnalyticsEvent(AnalyticsEventNames::UnlockLevelByRewarded(mode, tempUnlockedLevels));
  SetLevelBtnStatus();
}

void LevelSelection::LevelToModePAnel() {
  menu_actions::PlayUiClip(SoundManager::ButtonClick2);
  StartRoutine(LevelsToMode());
}

engine::Routine LevelSelection::LevelsToMode() {
  co_await engine::WaitForSeconds(0.1);
  PlayTransition("ScreenChnageTransIn");
  co_await engine::WaitForSeconds(0.6);
  SetActive(LevelPanel, false);
  // Changed while neither panel is shown. An empty name keeps the level map's backdrop.
  if (engine::Image* image = background.get(); image && !modePanelBackdrop.empty()) image->sprite = modePanelBackdrop;
  PlayTransition("ScreenChnageTransOut");
  co_await engine::WaitForSeconds(0.4);
  SetActive(modePanel, true);
  // Undoes the block set by ModeClick; without it no mode could be chosen after coming back.
  SetInteractable(modeCanvasGroup, true);
}

void LevelSelection::BackToMainMenu() {
  LoadSceneManager* screen = loading.get();
  // Set before the screen is activated below, as OnEnable starts the load with this name.
  if (screen) screen->nextSceneName = "MainMenu";
  menu_actions::PlayUiClip(SoundManager::ButtonClick2);
  if (screen) screen->gameObject().SetActive(true);
}

void LevelSelection::CloseUnderDevelopMent() {
  menu_actions::PlayUiClip(SoundManager::BackButtonClick);
  if (AdsCalling* ads = AdsCalling::Instance.get()) ads->ShowInterUnderDelevopment();
}

void LevelSelection::CustomAnalytics(const std::string& eventName) { menu_actions::LogAnalyticsEvent(eventName); }

void LevelSelection::OpenUrl(const std::string& url) {
  // The OS service opens only http and https links and refuses anything else.
  engine::PlatformServices* services = engine::PlatformServices::Get();
  // Without platform services the call does nothing and logs nothing; only a refused link is
  // reported.
  if (services && !services->os().OpenURL(url))
    engine::Log::Warning("LevelSelection::OpenUrl: the link was refused: " + url);
}

void LevelSelection::PlayTransition(const char* state) {
  if (engine::Animator* animator = transAnimator.get()) animator->Play(state);
}

void LevelSelection::SetButtonSprite(int index, const std::string& sprite) {
  // currentSelectedLvl can come from another mode: 12 is skipped here when the present mode has 10
  // levels.
  if (!IsLevel(index)) return;
  if (engine::Image* image = Levels[static_cast<std::size_t>(index)].btnStatusImage.get()) image->sprite = sprite;
}

bool LevelSelection::IsLevel(int index) const { return index >= 0 && index < LevelCount(); }

// A mode without an entry counts every button. Otherwise the entry is held between 0 and the
// number of buttons: with 10 buttons, 8 gives 8, 15 gives 10 and -1 gives 0, so an index accepted
// by IsLevel is also valid in Levels.
int LevelSelection::LevelCount() const {
  const int buttons = static_cast<int>(Levels.size());
  const int mode = engine::PlayerPrefs::GetInt("SelectedMode");
  if (mode < 0 || mode >= static_cast<int>(levelsPerMode.size())) return buttons;
  const int levels = levelsPerMode[static_cast<std::size_t>(mode)];
  return levels < 0 ? 0 : (levels < buttons ? levels : buttons);
}

}  // namespace game
