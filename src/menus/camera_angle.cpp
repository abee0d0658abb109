/*
 * Looks up the driving camera only after the wait, then overwrites its chase distance and height;
 * a camera that becomes active during that half second is therefore still found.
 */
#include "menus/camera_angle.h"

#include "platform/core/log.h"
#include "platform/packages/vehicle/vehicle_camera.h"

namespace game {

void camera_angle::OnEnable() { StartRoutine(ApplyLater()); }

engine::Routine camera_angle::ApplyLater() {
  co_await engine::WaitForSeconds(kDelay);
  engine::VehicleCamera* camera = rcc_camera.get();
  if (!camera) camera = engine::VehicleCamera::ActivePlayerCamera();
  if (!camera) {
    engine::Log::Warning("camera_angle: no driving camera to set; give it rcc_camera");
    co_return;
  }
  camera->chaseDistance = camera_distance;
  camera->chaseHeight = camera_height;
}

}  // namespace game
