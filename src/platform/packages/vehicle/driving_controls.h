#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/packages/vehicle/vehicle_settings.h"

namespace engine {

class CarController;
class GameObject;
class PlayerDriver;

// The root of the on-screen driving controls (see BuildDrivingControls). It
// shows the steering that the mobile control type asks for: the wheel, the
// left and right buttons, or neither for tilt, where the device's roll
// steers. The pedals and gears below it are always there. Every control
// writes into the player driver of `vehicle`, or of the active player
// vehicle when none is given.
class DrivingControls : public Component {
 public:
  const char* KindName() const override { return "DrivingControls"; }

  Ref<CarController> vehicle;
  Ref<GameObject> steeringWheel;    // shown for MobileControlType::SteeringWheel
  Ref<GameObject> steeringButtons;  // shown for MobileControlType::Buttons
  float tiltForFullLock = 30.f;     // degrees of device roll that steer fully

  // The player driver the controls under `control` write to, or null.
  static PlayerDriver* DriverFor(const GameObject& control);
  PlayerDriver* Driver() const;

  MobileControlType shownControlType() const { return shown_; }

  // Bound to the gear and camera buttons.
  void SelectDrive();
  void SelectReverse();
  void ChangeCamera();
  // The device's roll in degrees, positive to the right, as a window reads
  // it; steers while the control type is tilt.
  void SetDeviceTilt(float rollDegrees);

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowControlType(MobileControlType type);

  MobileControlType shown_ = MobileControlType::SteeringWheel;
  float tilt_ = 0.f;
  bool tiltChanged_ = false;
  mutable bool warnedNoDriver_ = false;
};

}  // namespace engine
