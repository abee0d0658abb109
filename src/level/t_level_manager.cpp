/*
 * Starts a level when its object becomes active: the bus is placed, its status goes back to Idle,
 * the screen fades in, and then either the intro coroutine runs or the HUD's startKillBtn appears
 * at once. The intro ends through the shared fader, whose completion event calls DeactiveIntro to
 * return from the cinematic camera to the driving one. The other methods aim the game manager's
 * single top-down camera at a stop and switch the matching HUD image with it. A missing scene
 * reference skips its step and the level carries on.
 */
#include "level/t_level_manager.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/services/player_prefs.h"
#include "state/in_app_review.h"
#include "state/sound_manager.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <string>

namespace game {

void TLevelManager::OnEnable() {
  SpawnPlayer();
  TGameManager* gm = LevelGameManager();
  if (gm && gm->busManager)
    gm->busManager->busStatus = Idle;
  else
    LogSceneDataError(*this, "TGameManager.busManager", "is not set; the bus status is left as it is");

  if (UIFader* fader = LevelFader()) fader->Fade(FadeIn, 1.f, 0.f);

  // With an intro, startKillBtn stays untouched here and DeactiveIntro shows it at the end.
  if (startBlendList) {
    PlayLevelStoryBoard(ActiveStoryBoard);
    StartRoutine(PlayIntroSceneCo());
  } else if (TUiManager* hud = LevelHud(); hud && hud->startKillBtn) {
    hud->startKillBtn->SetActive(true);
  }

  if (SoundManager* sound = SoundManager::Instance)
    SoundManager::SetGroupLevel(sound->environment, SoundManager::kEnvironmentParameter,
                                SoundManager::VolumeToDecibels(engine::PlayerPrefs::GetFloat("Sound")));
}

void TLevelManager::SpawnPlayer() {
  TGameManager* gm = LevelGameManager();
  engine::GameObject* bus = gm ? gm->bus.get() : nullptr;
  if (!bus) {
    LogSceneDataError(*this, "TGameManager.bus", "is not set; no bus to place");
    return;
  }
  if (startPos) {
    // The start's world pose goes into the bus's local pose; the two agree as long as no parent
    // transform is applied to the bus.
    bus->transform().localPosition = startPos->transform().position();
    bus->transform().localRotation = startPos->transform().rotation();
  } else {
    LogSceneDataError(*this, "startPos", "is not set; the bus starts where it stands");
  }
  // Comes after the pose is set, so anything that runs on activation finds the bus at its start.
  bus->SetActive(true);
}

engine::Routine TLevelManager::PlayIntroSceneCo() {
  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(true);
  if (startBlendList) startBlendList->gameObject().SetActive(true);
  if (UIFader* fader = LevelFader()) {
    // The fader is shared, so older listeners are dropped first; otherwise another use's
    // continuation would run when the intro's fade completes.
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &TLevelManager::DeactiveIntro);
  }
  co_await engine::WaitForSeconds(introSceneTime);
  // Looked up again after the wait instead of being kept across it, since the HUD may have changed
  // meanwhile.
  if (UIFader* fader = LevelFader()) {
    fader->FadeInOut(2.f, 0.f);
  } else {
    // Without a fader there is no opaque moment to wait for.
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the intro ends at once");
    DeactiveIntro();
  }
  // Does not wait for the fade requested above, so the story board leaves while the fader is still
  // at work.
  PlayLevelStoryBoard(DeactiveStoryBoard);
}

void TLevelManager::DeactiveIntro() {
  if (startBlendList) startBlendList->gameObject().SetActive(false);
  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(false);
  TUiManager* hud = LevelHud();
  if (hud && hud->startKillBtn) hud->startKillBtn->SetActive(true);
  // OnEnable starts the intro only when startBlendList is set, so on that path showInappReview has
  // no effect in a level without an intro.
  if (showInappReview && InAppReview::Instance) InAppReview::Instance->ReviewApp();
}

void TLevelManager::SetTopCamAngle(engine::GameObject* target) {
  TGameManager* gm = LevelGameManager();
  engine::Camera* cam = gm ? gm->topDownCam.get() : nullptr;
  if (!cam) {
    LogSceneDataError(*this, "TGameManager.topDownCam", "is not set; no top-down view");
    return;
  }
  // A missing target still turns the camera on, at its last pose; only a missing camera ends the
  // call early.
  if (!target) {
    LogSceneDataError(*this, "top-down view target", "is not set; the view stays where it is");
  } else {
    cam->transform().SetPosition(target->transform().position());
    cam->transform().SetRotation(target->transform().rotation());
  }
  cam->gameObject().SetActive(true);
}

void TLevelManager::ActiveBusStopCam(engine::GameObject* targetPos) {
  SetTopCamAngle(targetPos);
  TUiManager* hud = LevelHud();
  if (hud && hud->topDownCamIamge) hud->topDownCamIamge->SetActive(true);
}

void TLevelManager::ActiveDropPointCam(engine::GameObject* targetPos) {
  SetTopCamAngle(targetPos);
  TUiManager* hud = LevelHud();
  if (hud && hud->topDownCamIamge) hud->topDownCamIamge->SetActive(true);
}

// Undoes ActiveBusStopCam and ActiveDropPointCam alike, because both use the same camera and
// image.
void TLevelManager::DeactiveTopDownCam() {
  TGameManager* gm = LevelGameManager();
  if (gm && gm->topDownCam) gm->topDownCam->gameObject().SetActive(false);
  TUiManager* hud = LevelHud();
  if (hud && hud->topDownCamIamge) hud->topDownCamIamge->SetActive(false);
}

}  // namespace game
