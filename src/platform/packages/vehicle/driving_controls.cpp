/*
 * Links the on-screen controls to a player driver and shows the steering object that the current
 * settings ask for. Pedals, wheel and steering buttons find their driver through the static
 * lookup, while gears and tilt use Driver() directly. A tilt reading is stored and steers once in
 * Update, so several readings between two frames collapse into the last.
 */
#include "platform/packages/vehicle/driving_controls.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/packages/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A control outside any DrivingControls still works: it writes to the active player vehicle's
// driver, without the warning.
PlayerDriver* DrivingControls::DriverFor(const GameObject& control) {
  if (const DrivingControls* root = control.GetComponentInParent<DrivingControls>()) return root->Driver();
  return PlayerDriver::Active();
}

PlayerDriver* DrivingControls::Driver() const {
  CarController* car = vehicle ? vehicle.get() : CarController::ActivePlayerVehicle();
  PlayerDriver* driver = car ? car->gameObject().GetComponent<PlayerDriver>() : nullptr;
  // Controls ask again on each input, so the flag limits this to one warning per component.
  if (!driver && !warnedNoDriver_) {
    Log::Warning("DrivingControls '" + gameObject().name + "': " +
                 (car ? "vehicle '" + car->gameObject().name + "' has no PlayerDriver" : std::string("no vehicle")) +
                 " to drive; the on-screen controls do nothing");
    warnedNoDriver_ = true;
  }
  return driver;
}

void DrivingControls::SelectDrive() {
  if (PlayerDriver* d = Driver()) d->RequestGear(VehicleGear::Drive);
}

void DrivingControls::SelectReverse() {
  if (PlayerDriver* d = Driver()) d->RequestGear(VehicleGear::Reverse);
}

void DrivingControls::ChangeCamera() {
  if (VehicleCamera* camera = VehicleCamera::ActivePlayerCamera()) camera->ChangeCamera();
}

void DrivingControls::SetDeviceTilt(float rollDegrees) {
  if (!std::isfinite(rollDegrees)) return;
  tilt_ = rollDegrees;
  tiltChanged_ = true;
}

void DrivingControls::OnEnable() { ShowControlType(VehicleSettings::Current().mobileControlType()); }

// Again once the builder has given the steering objects.
void DrivingControls::Start() { ShowControlType(VehicleSettings::Current().mobileControlType()); }

void DrivingControls::Update() {
  const MobileControlType type = VehicleSettings::Current().mobileControlType();
  // The setting is polled, so a change made while the controls are shown takes effect in the next
  // Update.
  if (type != shown_) ShowControlType(type);
  // Only a new reading steers, so a device without a tilt sensor never
  // fights the keyboard.
  if (type == MobileControlType::Tilt && tiltChanged_) {
    tiltChanged_ = false;
    // With 30 for full lock, a roll of 15 steers 0.5 and 45 is clamped to 1; a zero, negative or
    // NaN setting falls back to 30.
    const float full = tiltForFullLock > 1e-3f ? tiltForFullLock : 30.f;
    if (PlayerDriver* d = Driver()) d->SetSteer(std::clamp(tilt_ / full, -1.f, 1.f));
  }
}

void DrivingControls::ShowControlType(MobileControlType type) {
  shown_ = type;
  if (GameObject* wheel = steeringWheel.get()) wheel->SetActive(type == MobileControlType::SteeringWheel);
  if (GameObject* buttons = steeringButtons.get()) buttons->SetActive(type == MobileControlType::Buttons);
  // Entering tilt marks the stored roll as new so that it steers at once; the other types drop an
  // unused one.
  tiltChanged_ = type == MobileControlType::Tilt;
}

}  // namespace engine
