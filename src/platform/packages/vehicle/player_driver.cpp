/*
 * Keeps one input that the controls write at any time and copies it whole into the vehicle's input
 * on each Drive call.
 */
#include "platform/packages/vehicle/player_driver.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"

namespace engine {

PlayerDriver* PlayerDriver::Active() {
  CarController* vehicle = CarController::ActivePlayerVehicle();
  return vehicle ? vehicle->gameObject().GetComponent<PlayerDriver>() : nullptr;
}

void PlayerDriver::Release() {
  // Saved first, since the reset below also resets the gear request.
  const GearRequest gear = held_.gear;
  held_ = VehicleInput{};
  held_.gear = gear;
}

void PlayerDriver::Drive(const CarController&, VehicleInput& input) { input = held_; }

}  // namespace engine
