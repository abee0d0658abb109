#pragma once

#include "platform/packages/vehicle/vehicle_driver.h"

namespace engine {

// The player's hands on the controls. Keyboard, gamepad, the on-screen
// driving controls and the automation driver all write here; each value is
// held until something changes it, and the vehicle reads it every tick.
class PlayerDriver : public VehicleDriver {
 public:
  const char* KindName() const override { return "PlayerDriver"; }

  // The player driver of the active player vehicle, or null.
  static PlayerDriver* Active();

  const VehicleInput& input() const { return held_; }
  void Set(const VehicleInput& input) { held_ = input; }
  void SetThrottle(float value) { held_.throttle = value; }
  void SetBrake(float value) { held_.brake = value; }
  void SetSteer(float value) { held_.steer = value; }
  void SetHandbrake(bool value) { held_.handbrake = value; }
  void RequestGear(VehicleGear gear) {
    held_.gear = gear == VehicleGear::Reverse ? GearRequest::Reverse : GearRequest::Drive;
  }
  // Hands off: every pedal and the wheel released, the gear kept.
  void Release();

  void Drive(const CarController& vehicle, VehicleInput& input) override;

 private:
  VehicleInput held_;
};

}  // namespace engine
