/*
 * Sets the off-road intro's opening light, animation, music and banners, then reacts to calls from
 * the cut scene and the buttons. A skip goes straight to WatchVideoToSkipp or through the offer
 * panel, whose video reports back to WatchVideoToSkipp or ActiveAdFailedPanel. The offer slows the
 * global time scale, so accepting, declining and the failure notice each set it back to 1. Once
 * leaving_ is set, further skips are ignored.
 */
#include "menus/offroad_intro_manager.h"

#include "ads/ad_callback.h"
#include "ads/ads_calling.h"
#include "menus/load_scene_manager.h"
#include "menus/menu_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/render_settings.h"
#include "platform/packages/tweens/tween_animation.h"
#include "state/sound_manager.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void OffroadIntroManager::Start() {
  ActiveDayLightSetting();
  if (StoryBoard* board = storyboard.get()) board->PlayAnimation(std::string(StoryBoardAnimationName(ActiveStoryBoard)));
  if (SoundManager* sound = SoundManager::Instance; sound && sound->bgm) sound->bgm->Pause();
  if (AdsCalling* ads = AdsCalling::Instance.get()) {
    ads->HideAllBanner();
    ads->ShowBannerLayoutA();
  }
}

// Lighting.

void OffroadIntroManager::ActiveDayLightSetting() { ApplyLighting(dayskybox, daylightColor, dayfogColor); }

void OffroadIntroManager::RainyEnvironmentActive() { ApplyLighting(raintskybox, rainLightColor, rainfogColor); }

void OffroadIntroManager::ApplyLighting(const std::shared_ptr<engine::Material>& sky, const glm::vec4& light,
                                        const glm::vec4& fog) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  // Without a sky material the previous sky stays, while the sun and fog still change.
  if (sky) {
    settings.skyboxName = sky->name;
    settings.skyColor = sky->color;
  }
  if (engine::Light* sun = directionallight.get()) sun->color = light;
  settings.fogColor = fog;
}

// Fades, transitions and the camera shake, called by the cut scene's markers.

void OffroadIntroManager::FadeIN() {
  if (UIFader* f = fader.get()) f->Fade(game::FadeIn, kFadeSeconds, 0.f);
}

void OffroadIntroManager::FadeOUT() {
  if (UIFader* f = fader.get()) f->Fade(game::FadeOut, kFadeSeconds, 0.f);
}

void OffroadIntroManager::FadeInOut(float duration) {
  if (UIFader* f = fader.get()) f->FadeInOut(duration, 0.f);
}

void OffroadIntroManager::TransitionPlayTransIn() { PlayTransition(kTransIn); }
void OffroadIntroManager::TransitionPlayTransOut() { PlayTransition(kTransOut); }
void OffroadIntroManager::TransitionPlayTransInOut() { PlayTransition(kTransInOut); }

void OffroadIntroManager::PlayTransition(const char* state) {
  if (engine::Animator* animator = trasitionAnimator.get()) animator->Play(state);
}

void OffroadIntroManager::Startbus() {
  if (engine::TweenAnimation* shake = startcamshake.get()) shake->Restart();
}

// Skipping and leaving.

void OffroadIntroManager::ClickSkippBtn() {
  // Once on the way out, a skip offer would only hold the way out at a crawl.
  if (leaving_) return;
  menu::PlayUiClip(SoundManager::ButtonClick3);
  if (menu::RemoteSwitchOn(kSkipRemoteSetting)) {
    // Slowed rather than stopped: at 0.001 a real second advances the cut scene by one thousandth
    // of a second.
    engine::Time::SetTimeScale(kSkipOfferTimeScale);
    SetActive(watchAdPanel, true);
    return;
  }
  WatchVideoToSkipp();
}

void OffroadIntroManager::WatchVideoToSkipp() {
  // Set before the wait, so a second tap on Skip during the transition does nothing.
  leaving_ = true;
  // Must come before the routine's wait, which counts game time: at 0.001 the 1 s delay would last
  // about 1000 real seconds.
  engine::Time::SetTimeScale(1.f);
  menu::PlayUiClip(SoundManager::ButtonClick3);
  TransitionPlayTransIn();
  StartRoutine(LeaveAfterTransition());
}

engine::Routine OffroadIntroManager::LeaveAfterTransition() {
  co_await engine::WaitForSeconds(kLeaveDelay);
  LoadNextScene();
}

void OffroadIntroManager::ClickLaterBtn() {
  menu::PlayUiClip(SoundManager::ButtonClick3);
  SetActive(watchAdPanel, false);
  engine::Time::SetTimeScale(1.f);
}

void OffroadIntroManager::ShowREwardedVideo() {
  AdsCalling* ads = AdsCalling::Instance.get();
  if (!ads) return;
  // The offer panel and the slow time scale stay as they are until one of these callbacks, or
  // Later, changes them.
  ads->ShowRewardedInterToSkippCutScene(AdCallback(this, &OffroadIntroManager::WatchVideoToSkipp),
                                        AdCallback(this, &OffroadIntroManager::ActiveAdFailedPanel));
}

void OffroadIntroManager::ActiveAdFailedPanel() { StartRoutine(AdFailedPanelRoutine()); }

engine::Routine OffroadIntroManager::AdFailedPanelRoutine() {
  SetActive(watchAdPanel, false);
  SetActive(AdnotAvaileblePAnel, true);
  // Waits in real time because the skip offer's scale may still apply; 2 s of game time would then
  // last about 2000 real seconds.
  co_await engine::WaitForSecondsRealtime(kAdFailedNoticeSeconds);
  SetActive(AdnotAvaileblePAnel, false);
  engine::Time::SetTimeScale(1.f);
}

void OffroadIntroManager::LoadNextScene() {
  // Set here too, since this can be called directly at the intro's end, without a skip before it.
  leaving_ = true;
  LoadSceneManager* screen = loading.get();
  if (!screen) {
    engine::Log::Error("OffroadIntroManager: no loading screen is set, so the intro cannot leave for WeatherSelection");
    return;
  }
  // The name goes in before the activation, because the screen may read it as soon as it becomes
  // active.
  screen->nextSceneName = kNextScene;
  screen->gameObject().SetActive(true);
}

}  // namespace game
