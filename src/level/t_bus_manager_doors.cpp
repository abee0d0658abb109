// The door at a stop: the camera glide to the door, opening (passengers in or
// out) and closing (back to driving at the opaque moment of a fade).

#include "level/t_bus_manager.h"

#include "level/driving_report.h"
#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_pick_passengers_point.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/ui/button.h"
#include "state/sound_manager.h"
#include "state/ui_fader.h"

#include <string>
#include <vector>

namespace game {

namespace {

void PlayBusSound(int id) {
  if (SoundManager::Instance) SoundManager::Instance->PlayBusClipByID(id);
}

// On a pick-up the loop runs until ShowDoorCloseButton stops it.
void PlayCrowdLoop() {
  if (TGameManager* gm = LevelGameManager(); gm && gm->CrowdwalkingLoop) gm->CrowdwalkingLoop->Play();
}

}  // namespace

// Without a door camera the wait and the open button still follow, so the stop can go on.
engine::Routine TBusManager::CamMoveToDoor() {
  if (TUiManager* hud = LevelHud()) hud->ActiveCinematics();
  if (gateCamBlend) {
    gateCamBlend->gameObject().SetActive(true);
    // The door shot starts from the current driving view.
    const std::vector<engine::VirtualCameraBase*> cameras = gateCamBlend->Cameras();
    const engine::VehicleCamera* driving = engine::VehicleCamera::ActivePlayerCamera();
    // With no driving view the first camera silently keeps its own pose; only an empty camera list
    // is logged.
    if (!cameras.empty() && driving) {
      cameras.front()->transform().SetPosition(driving->transform().position());
      cameras.front()->transform().SetRotation(driving->transform().rotation());
    } else if (cameras.empty()) {
      LogSceneDataError(*this, "gateCamBlend", "has no child camera; the door shot cannot start from the driving view");
    }
  } else {
    LogSceneDataError(*this, "gateCamBlend", "is not set; no door shot");
  }

  co_await engine::WaitForSeconds(1.5);

  if (TUiManager* hud = LevelHud()) {
    if (hud->doorOpenBtn) hud->doorOpenBtn->gameObject().SetActive(true);
    // The status is read after the wait, and anything other than Pick gets the second text.
    hud->ShowSmallHint(busStatus == Pick ? " Great ! Open the door let passengers come in"
                                         : " Nice Job ! Open the door now");
  }
}

void TBusManager::DoorOpen() { StartRoutine(DoorOpenCoroutine()); }

void TBusManager::DoorClose() { StartRoutine(DoorCloseCoroutine()); }

// Moves the door first, then lets busStatus, read after the half-second wait, decide who walks. In
// a state other than Drop or Pick only the door, its sound and the report's note happen.
engine::Routine TBusManager::DoorOpenCoroutine() {
  engine::Log::Debug("DoorOpen    " + std::string(BusStatusName(busStatus)));
  if (doorAnimator) {
    doorAnimator->speed = 0.25f;
    doorAnimator->Play("doorOpen");
  } else {
    LogSceneDataError(*this, "doorAnimator", "is not set; the door does not move");
  }
  PlayBusSound(SoundManager::doorhydrolic);
  // A bus without a DrivingReport on its own object opens its doors all the same.
  if (auto* report = gameObject().GetComponent<DrivingReport>()) report->NoteDoorsOpened();

  co_await engine::WaitForSeconds(0.5);

  TLevelManager* level = CurrentLevel();
  if (busStatus == Drop) {
    if (level && level->dropPoint)
      level->dropPoint->MovePassengersOutOfBus();
    else
      LogSceneDataError(*this, "TLevelManager.dropPoint", "is not set; nobody gets off");
    PlayCrowdLoop();
    if (TUiManager* hud = LevelHud()) {
      hud->PlayVoiceWithDelay(SoundManager::NiceJob, 1.f);
      // Called right after the passengers are set moving, without waiting for them to get off, and
      // also when the drop point is missing, so the level still ends.
      hud->LevelComplete();
    }
  } else if (busStatus == Pick) {
    if (level && level->busstop)
      level->busstop->MovePassengersToBus();
    else
      LogSceneDataError(*this, "TLevelManager.busstop", "is not set; nobody gets on");
    PlayCrowdLoop();
  }
}

engine::Routine TBusManager::DoorCloseCoroutine() {
  if (doorAnimator) {
    // Scales the speed left by the opening: 0.25 x 0.5 = 0.125, half the opening pace.
    doorAnimator->speed *= 0.5f;
    doorAnimator->Play("doorClose");
  } else {
    LogSceneDataError(*this, "doorAnimator", "is not set; the door does not move");
  }
  PlayBusSound(SoundManager::doorhydrolic);

  co_await engine::WaitForSeconds(1.0);

  // At the drop-off stop the door closes for show; the level is over.
  if (busStatus != Pick) co_return;
  UIFader* fader = LevelFader();
  if (fader) {
    // Cleared first so that OnDoorClose is not registered twice after an earlier close. This drops
    // listeners added by others as well.
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &TBusManager::OnDoorClose);
  }
  co_await engine::EndOfFrame();
  // Leaving Pick before the fade means that a later close ends at the status check above instead
  // of starting another hand-back.
  busStatus = Runing;
  TUiManager* hud = LevelHud();
  // The fade reaches OnDoorClose through the listener added above. Without a HUD or fader nothing
  // would call it, so the else branch does so directly; otherwise the door shot would stay on and
  // the driver would not get the controls back.
  if (hud && LevelFader()) {
    hud->DeactiveStoryBoardWithFader(2.f);
  } else {
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the bus is handed back at once");
    OnDoorClose();
  }
}

// Undoes CamMoveToDoor: the cinematic camera and the door shot go off, then the HUD returns bus
// control. Each step checks its own object, so a missing one does not hold up the others.
void TBusManager::OnDoorClose() {
  if (TGameManager* gm = LevelGameManager()) gm->DeactiveCineCam();
  if (gateCamBlend) gateCamBlend->gameObject().SetActive(false);
  if (TUiManager* hud = LevelHud()) hud->ActiveBusControl(SoundManager::EnjoyJourney, 0.4f);
}

}  // namespace game
