/*
 * Stateless steps for the start and end of a cut scene. Each looks up the HUD, game manager, ad
 * gateway or player vehicle at the moment of the call and passes over a missing one silently; a
 * missing shot list or child camera is logged instead.
 */
#include "level/cut_scene_steps.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_ui_manager.h"

#include "ads/ads_calling.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/physics/rigidbody.h"

#include <vector>

namespace game {

void StartShotFromDrivingView(const engine::Component& owner, engine::BlendListCamera* shots) {
  if (!shots) {
    LogSceneDataError(owner, "cMListBlend", "is not set; the cut scene shows the cinematic camera's last view");
    return;
  }
  shots->gameObject().SetActive(true);
  const std::vector<engine::VirtualCameraBase*> cameras = shots->Cameras();
  if (cameras.empty()) {
    LogSceneDataError(owner, "cMListBlend", "has no child camera; the cut scene cannot start from the driving view");
    return;
  }
  if (const engine::VehicleCamera* driving = engine::VehicleCamera::ActivePlayerCamera()) {
    // The pose is copied once, so the first shot does not follow the driving camera afterwards.
    // With no active driving camera it keeps the pose it already had.
    cameras.front()->transform().SetPosition(driving->transform().position());
    cameras.front()->transform().SetRotation(driving->transform().rotation());
  }
}

void ReturnFromCutScene(engine::Component& trigger, engine::Signal<>& onCompleteView) {
  if (TGameManager* gm = LevelGameManager()) gm->DeactiveCineCam();
  if (TUiManager* hud = LevelHud()) hud->ActiveBusControl();
  // Listeners run before the deactivation below, while the trigger's object has not yet been
  // switched off by this function.
  onCompleteView.Invoke();
  engine::GameObject& self = trigger.gameObject();
  engine::GameObject* parent = self.parent();
  (parent ? *parent : self).SetActive(false);
}

void ShowCutSceneInterstitial() {
  if (AdsCalling* ads = AdsCalling::Instance.get()) ads->ShowInterInGameCutScene();
}

void SetCutSceneDrag(float drag) {
  // The previous drag is not saved, so a caller that wants it back must pass the value itself, as
  // CinematicBlendTriggerCustom does with 0.01.
  if (engine::Rigidbody* body = PlayerVehicleBody()) body->drag = drag;
}

void ShowDrivingControls(bool shown) {
  TUiManager* hud = LevelHud();
  if (hud && hud->rccCanvas) hud->rccCanvas->SetActive(shown);
}

}  // namespace game
