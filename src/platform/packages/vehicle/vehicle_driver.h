#pragma once

#include "platform/core/component.h"
#include "platform/packages/vehicle/vehicle_input.h"

namespace engine {

class CarController;

// Where a vehicle's input comes from: the player's devices (PlayerDriver) or
// a bot. The vehicle asks its driver once per fixed tick, before it moves;
// what the driver leaves untouched keeps its value.
class VehicleDriver : public Component {
 public:
  const char* KindName() const override { return "VehicleDriver"; }

  virtual void Drive(const CarController& vehicle, VehicleInput& input) = 0;
};

}  // namespace engine
