/*
 * Places the game manager's static camera at this spot when enabled.
 */
#include "level/static_camera_spot.h"

#include "level/t_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/vehicle_camera.h"

namespace game {

void StaticCameraSpot::OnEnable() {
  TGameManager* gm = TGameManager::Instance.get();
  if (!gm || !gm->staticCam) return;
  engine::Transform& spot = gm->staticCam->transform();
  spot.SetPosition(position);
  // Aiming comes after the move, and a target at the camera's own position gives no direction to
  // look in.
  if (glm::length(lookAt - position) > 1e-3f) spot.LookAt(lookAt);
  // A static point already set is kept.
  if (engine::VehicleCamera* driving = gm->rcc_Camera.get(); driving && !driving->staticPoint)
    driving->staticPoint = gm->staticCam;
}

}  // namespace game
