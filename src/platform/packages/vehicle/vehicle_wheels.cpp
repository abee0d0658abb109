/*
 * Poses the wheel pivots and the cabin's steering wheel from the car's speed and steering after
 * each frame's movement. One rolled distance is shared by all wheels, and each divides it by its
 * own radius to get its spin.
 */
#include "platform/packages/vehicle/vehicle_wheels.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/car_controller.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

void VehicleWheels::LateUpdate() {
  if (!vehicle) vehicle = gameObject().GetComponentInParent<CarController>();
  CarController* car = vehicle.get();
  if (!car) return;
  const float metresPerSecond = car->signedSpeed() / 3.6f;
  const float step = metresPerSecond * Time::deltaTime();
  // Wrapping keeps the float fine enough for small steps; at a radius of 0.5 m the wrap is 2000
  // whole turns and does not show.
  if (std::isfinite(step)) rolled_ = std::remainder(rolled_ + step, 1000.f * glm::two_pi<float>());
  const float steer = std::isfinite(car->steerAngle()) ? car->steerAngle() : 0.f;
  const glm::vec3 x{1.f, 0.f, 0.f}, y{0.f, 1.f, 0.f};
  for (const Wheel& wheel : wheels) {
    GameObject* pivot = wheel.pivot.get();
    if (!pivot || wheel.radius <= 0.f) continue;
    const glm::quat spin = glm::angleAxis(std::remainder(rolled_ / wheel.radius, glm::two_pi<float>()), x);
    const glm::quat turn = wheel.steers ? glm::angleAxis(glm::radians(steer), y) : glm::quat(1.f, 0.f, 0.f, 0.f);
    // Spin comes first, about the wheel's own axle, and the steering then turns that axle; the
    // other way round the wheel would wobble.
    pivot->transform().localRotation = turn * spin;
  }
  if (GameObject* wheel = steeringWheel.get()) {
    const float lock = std::isfinite(car->steering()) ? car->steering() : 0.f;
    wheel->transform().localRotation = glm::angleAxis(glm::radians(-lock * steeringWheelTurn), y);
  }
}

}  // namespace engine
