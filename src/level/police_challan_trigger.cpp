/*
 * Entry by the player's vehicle starts one coroutine that takes the driving canvas away, slows the
 * body with drag, sets up the shot and leads up to the fine panel. Its two waits, 2 s and 9.5 s,
 * put the panel about 11.5 s after entry. The coroutine ends with the panel open: the raised drag,
 * the hidden canvas and the cut-scene camera are left as set.
 */
#include "level/police_challan_trigger.h"

#include "level/driving_report.h"
#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"

#include <vector>

namespace game {

// Enabling the component again re-arms the stop.
void PoliceChallanTrigger::OnEnable() { stopped_ = false; }

void PoliceChallanTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  // One stop per arming, however many of the bus's colliders come in.
  if (stopped_) return;
  // Set before the coroutine starts, so another collider entering during the cut scene returns at
  // the check above.
  stopped_ = true;
  StartRoutine(ChallanCutSceneCo());
  onTriggerEnter.Invoke();
}

void PoliceChallanTrigger::AddObjectToDemolish(engine::GameObject* obj) {
  if (TGameManager* gm = LevelGameManager()) gm->objtoDemolish = obj;
}

void PoliceChallanTrigger::PlayOfficer(const char* state) {
  if (p_animator) p_animator->Play(state);
}

engine::Routine PoliceChallanTrigger::ChallanCutSceneCo() {
  // The fine counts from the moment of entry, whether or not it is paid later.
  DrivingReport::CountFine();
  TUiManager* hud = LevelHud();
  if (hud && hud->rccCanvas) hud->rccCanvas->SetActive(false);
  PlayLevelStoryBoard(ActiveStoryBoard);
  if (engine::Rigidbody* body = PlayerVehicleBody()) body->drag = kHeldDrag;
  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(true);
  if (cMListBlend) {
    cMListBlend->gameObject().SetActive(true);
    // The stop's shot starts from the current driving view.
    const std::vector<engine::VirtualCameraBase*> cameras = cMListBlend->Cameras();
    const engine::VehicleCamera* driving = engine::VehicleCamera::ActivePlayerCamera();
    // front() on an empty list is undefined, and without a driving view the first camera keeps its
    // own pose.
    if (!cameras.empty() && driving) {
      cameras.front()->transform().SetPosition(driving->transform().position());
      cameras.front()->transform().SetRotation(driving->transform().rotation());
    }
  } else {
    LogSceneDataError(*this, "cMListBlend", "is not set; the stop has no cut-scene shot");
  }
  PlayOfficer("Idle");
  co_await engine::WaitForSeconds(kIdleTime);

  // Looked up afresh after the wait, since the HUD found earlier may be gone by now.
  hud = LevelHud();
  if (hud && hud->subtitle) {
    hud->subtitle->text = kFineSubtitle;
    hud->subtitle->gameObject().SetActive(true);
  }
  PlayOfficer("Talking");
  if (SoundManager::Instance) SoundManager::Instance->PlayVoicebyID(SoundManager::PayFine, 0.f);
  co_await engine::WaitForSeconds(kTalkTime);

  hud = LevelHud();
  if (hud && hud->ChallanPanel) hud->ChallanPanel->SetActive(true);
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::UIQuick1);
  PlayOfficer("Idle");
}

}  // namespace game
