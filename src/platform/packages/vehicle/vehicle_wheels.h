#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <vector>

namespace engine {

class CarController;
class GameObject;

// Turns a vehicle's wheels as it rolls: after the frame's movement each
// wheel pivot spins about its own x axis by the distance rolled over its
// radius, and the steering ones turn about y with the front wheels. A
// steering wheel in the cabin, when given, turns about its own y axis with
// the steering. Only poses change, so it costs a few multiplications a frame.
class VehicleWheels : public Component {
 public:
  struct Wheel {
    Ref<GameObject> pivot;
    float radius = 0.5f;  // m
    bool steers = false;
  };

  const char* KindName() const override { return "VehicleWheels"; }

  Ref<CarController> vehicle;  // null: the first CarController on this object or above it
  std::vector<Wheel> wheels;
  Ref<GameObject> steeringWheel;
  float steeringWheelTurn = 240.f;  // degrees the steering wheel turns at full lock

  float rolled() const { return rolled_; }  // radians per metre of radius so far

  void LateUpdate() override;

 private:
  float rolled_ = 0.f;
};

}  // namespace engine
