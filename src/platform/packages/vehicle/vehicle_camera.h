#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class CarController;
class GameObject;

// The driving camera: put on a camera object, it follows a vehicle (the
// active player vehicle unless given one) after everything has moved, in
// LateUpdate. Its mode counter picks the view:
//   0 chase: behind and high above the vehicle, swinging round after it as it
//     turns and looking over its roof at the road ahead, so the view leans
//     into a turn before the camera has come round
//   1 driver: in the driver's seat, looking ahead; the layers the driver
//     does not see from inside (the vehicle's own outside) are left out
//   2 static: from a point the level sets (staticPoint), looking at the vehicle
// Smoothing runs in real time, so it is the same at any frame rate and time
// scale. A mode change cuts to the new view.
class VehicleCamera : public Component {
 public:
  static constexpr int kChaseMode = 0;
  static constexpr int kDriverMode = 1;
  static constexpr int kStaticMode = 2;
  static constexpr int kModeCount = 3;

  const char* KindName() const override { return "VehicleCamera"; }

  // The last driving camera enabled, else the first in the loaded scenes
  // (inactive ones too); null if none.
  static VehicleCamera* ActivePlayerCamera();
  static void SetActivePlayerCamera(VehicleCamera* camera);

  Ref<CarController> vehicle;  // null: the active player vehicle

  float chaseDistance = 14.f;     // m behind the vehicle
  float chaseHeight = 8.f;        // m above it
  float lookHeight = 1.5f;        // m above the vehicle's origin, where chase and static views aim
  float lookAhead = 16.f;         // m ahead of the vehicle, along its heading, where the chase view aims
  float chaseSharpness = 4.f;     // 1/s: how fast the chase view swings round behind the vehicle
  glm::vec3 driverSeat{-0.7f, 2.2f, 4.6f};  // m, in the vehicle's space
  float driverPitch = 6.f;        // degrees the driver view looks down
  std::uint32_t driverHiddenLayers = 0;  // layer bits the driver view does not draw
  Ref<GameObject> staticPoint;    // set by the level; without it there is no static view
  // Field of view given to a Camera on this object as the view changes; 0 leaves it.
  float chaseFieldOfView = 60.f;
  float driverFieldOfView = 70.f;

  // Tells the new mode after every change.
  Signal<int> onCameraModeChanged;

  int cameraMode() const { return mode_; }
  // The next view: chase, driver, static (skipped while the level has no
  // static point), then chase again.
  void ChangeCamera();
  // A view by number; an unknown one, or the static view without a point, is
  // logged and changes nothing.
  void ChangeCamera(int mode);
  // Jump to the current view at the next LateUpdate, without smoothing.
  void SnapToTarget() { snap_ = true; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SetMode(int mode);
  void ApplyFieldOfView();
  void ApplyLayers();
  void FollowChase(const glm::vec3& position, float yaw, float dt);

  int mode_ = kChaseMode;
  bool snap_ = true;
  float followYaw_ = 0.f;  // radians, the heading the chase view sits behind
  bool warnedNoPoint_ = false;
  std::uint32_t hiddenNow_ = 0;  // the layers taken out of the camera's mask
};

}  // namespace engine
