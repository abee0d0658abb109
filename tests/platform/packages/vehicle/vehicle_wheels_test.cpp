/*
 * Checks that the visible wheels of a bus follow its motion. A CruiseDriver holds the speed and
 * steer the test sets, and the local rotations of the wheel pivots are compared with the distance
 * driven.
 */
#include "platform/packages/vehicle/vehicle_wheels.h"

#include "vehicle_test_scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {
namespace {

using vehicletest::CruiseDriver;
using vehicletest::VehicleScene;

struct WheelScene : VehicleScene {
  WheelScene() {
    car = AddVehicle();
    driver = car->gameObject().AddComponent<CruiseDriver>();
    // The bus already carries a PlayerDriver, so the bot has to be chosen explicitly.
    car->SetDriver(driver);
    GameObject* look = GameObject::Create("look", &car->gameObject());
    wheels = look->AddComponent<VehicleWheels>();
    // The order matters: the test reads wheels[0] as the front one and wheels[1] as the rear one,
    // both with radius 0.5.
    for (const bool front : {true, false}) {
      GameObject* pivot = GameObject::Create(front ? "front" : "rear", look);
      wheels->wheels.push_back({pivot, 0.5f, front});
    }
    steering = GameObject::Create("steeringWheel", look);
    wheels->steeringWheel = steering;
  }
  // The angle the wheel has rolled through about its own x axis, radians.
  float Rolled(const GameObject& pivot) const {
    // A roll by t about x takes up to (0, cos t, sin t), so atan2 gives t back, between -pi and
    // pi. Steering would disturb this, so it is read from a rear wheel.
    const glm::vec3 up = pivot.transform().localRotation * glm::vec3(0.f, 1.f, 0.f);
    return std::atan2(up.z, up.y);
  }
  CruiseDriver* driver = nullptr;
  CarController* car = nullptr;
  VehicleWheels* wheels = nullptr;
  GameObject* steering = nullptr;
};

// The wheels roll by the distance driven over their radius, forwards as the
// bus goes forwards; the front ones and the steering wheel turn with the steering.
TEST(VehicleWheels, RollWithTheDistanceDrivenAndTurnWithTheSteering) {
  WheelScene s;
  s.driver->targetKmh = 10.f;
  s.Run(3.0);
  const glm::vec3 from = s.car->transform().position();
  const float rolledBefore = s.wheels->rolled();
  s.Run(0.1);
  const float metres = glm::length(s.car->transform().position() - from);
  ASSERT_GT(metres, 0.1f);
  EXPECT_NEAR(s.wheels->rolled() - rolledBefore, metres, 0.05f);
  // Metres over the radius give radians, wrapped to the range Rolled returns: 8 m is 16 rad, less
  // three turns -2.85.
  const float expected = std::remainder(s.wheels->rolled() / 0.5f, glm::two_pi<float>());
  EXPECT_NEAR(s.Rolled(*s.wheels->wheels[1].pivot), expected, 1e-3f);

  s.driver->steer = 1.f;
  s.Run(1.0);
  const glm::vec3 frontAhead = s.wheels->wheels[0].pivot->transform().localRotation * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 rearAhead = s.wheels->wheels[1].pivot->transform().localRotation * glm::vec3(0.f, 0.f, 1.f);
  EXPECT_GT(frontAhead.x, 0.1f) << "the front wheels point right";
  // Rolling moves this axis only within the y-z plane, so any sideways part would be steering.
  EXPECT_NEAR(std::atan2(rearAhead.x, std::hypot(rearAhead.y, rearAhead.z)), 0.f, 1e-3f) << "the rear ones do not steer";
  const glm::vec3 rim = s.steering->transform().localRotation * glm::vec3(1.f, 0.f, 0.f);
  EXPECT_GT(std::abs(rim.z), 0.5f) << "the steering wheel has turned";

  // Stopped, nothing turns any more.
  s.driver->targetKmh = 0.f;
  s.driver->steer = 0.f;
  // The bot brakes only above 2 km/h and lets the bus coast below that, so stopping needs time.
  s.Run(6.0);
  const float settled = s.wheels->rolled();
  s.Run(0.5);
  EXPECT_NEAR(s.wheels->rolled(), settled, 1e-3f);
}

}  // namespace
}  // namespace engine
