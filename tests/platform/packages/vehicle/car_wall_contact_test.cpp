// A bus against walls, kerbs and building corners: held there, full throttle
// with the wheel turned away from the obstacle gets it moving within a second,
// in drive and in reverse, from square on to a shallow slant. Met at a slant
// it slides on, losing speed by the angle; met square on, it stops.

#include "platform/packages/vehicle/car_controller.h"

#include "vehicle_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace engine {
namespace {

using vehicletest::BodyOf;
using vehicletest::DriverOf;
using vehicletest::kFrame;
using vehicletest::VehicleScene;

enum class Obstacle { Wall, Kerb, Corner };

const char* NameOf(Obstacle o) {
  switch (o) {
    case Obstacle::Wall: return "Wall";
    case Obstacle::Kerb: return "Kerb";
    case Obstacle::Corner: return "Corner";
  }
  return "?";
}

// Everything stands beyond x = 8.7 (its face), the bus starts at the origin.
// The corner is a building whose corner juts out at z = -0.5, so the bus
// meets it with the corner under its nose.
GameObject* AddObstacle(VehicleScene& s, Obstacle o) {
  switch (o) {
    case Obstacle::Wall: return s.AddWall("Wall", {9.f, 1.5f, 0.f}, {0.6f, 3.f, 400.f});
    case Obstacle::Kerb: return s.AddWall("Kerb", {9.f, 0.15f, 0.f}, {0.6f, 0.3f, 400.f});
    case Obstacle::Corner: return s.AddWall("Building", {18.7f, 5.f, 19.5f}, {20.f, 10.f, 40.f});
  }
  return nullptr;
}

// How far the bus's box reaches into the obstacle's on the shallowest axis.
float Penetration(const CarController& car, const GameObject& obstacle) {
  const Bounds a = car.gameObject().GetComponent<Collider>()->bounds();
  const Bounds b = obstacle.GetComponent<Collider>()->bounds();
  const glm::vec3 depth = a.extents + b.extents - glm::abs(a.center - b.center);
  return std::min({depth.x, depth.y, depth.z});
}

constexpr float kWallNormalX = -1.f;  // the obstacle's face looks towards -x

using Case = std::tuple<Obstacle, float, bool>;  // obstacle, degrees off square, reverse gear

class CarWallContact : public ::testing::TestWithParam<Case> {};

TEST_P(CarWallContact, HeldThereItMovesOffWithinASecondWhenSteeredAway) {
  const auto [obstacle, offSquare, reverse] = GetParam();
  VehicleScene s;
  CarController* car = s.AddVehicle();
  const GameObject* wall = AddObstacle(s, obstacle);
  // Nose (or tail, in reverse) towards the face, turned offSquare degrees towards +z.
  const float heading = reverse ? -90.f - offSquare : 90.f - offSquare;
  car->transform().SetEulerAngles({0.f, heading, 0.f});
  PlayerDriver& driver = DriverOf(*car);
  driver.RequestGear(reverse ? VehicleGear::Reverse : VehicleGear::Drive);
  s.Run(0.1);

  // Creep up to the obstacle with the wheel straight and stop there.
  driver.SetThrottle(0.4f);
  ASSERT_GE(s.RunUntil([&] { return BodyOf(*car).contactNormal() != glm::vec3(0.f); }, 20.0), 0.0)
      << "never reached the obstacle";
  driver.Set({.brake = 1.f, .gear = reverse ? GearRequest::Reverse : GearRequest::Drive});
  s.Run(1.0);
  ASSERT_LT(car->speed(), 0.5f);
  const glm::vec3 held = car->transform().position();

  // Away from the face: the steer that turns the motion out of it, whichever the gear.
  const glm::vec3 right = car->transform().right();
  const float away = right.x * kWallNormalX >= 0.f ? 1.f : -1.f;
  driver.Set({.throttle = 1.f, .steer = away, .gear = reverse ? GearRequest::Reverse : GearRequest::Drive});
  s.Run(60 * kFrame);
  EXPECT_GT(glm::distance(car->transform().position(), held), 0.25f) << "still held after a second";
  s.Run(4.0);
  EXPECT_GT(glm::distance(car->transform().position(), held), 2.f) << "did not get going";
  EXPECT_LT(Penetration(*car, *wall), 0.02f) << "never into the obstacle";
}

INSTANTIATE_TEST_SUITE_P(AnglesAndGears, CarWallContact,
                         ::testing::Combine(::testing::Values(Obstacle::Wall, Obstacle::Kerb, Obstacle::Corner),
                                            ::testing::Values(0.f, 10.f, 30.f, 60.f), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(NameOf(std::get<0>(info.param))) + "_" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param))) + "deg_" +
                                  (std::get<2>(info.param) ? "Reverse" : "Drive");
                         });

// Driven into a long wall at 36 km/h with the wheel straight: the speed along
// the wall right after the impact is what the angle leaves of it, cos(angle).
TEST(CarWallContact, AtASlantItKeepsTheSpeedAlongTheWallSquareOnItStops) {
  for (float toWall : {20.f, 45.f, 70.f, 90.f}) {  // degrees between the heading and the wall's face
    VehicleScene s;
    CarController* car = s.AddVehicle();
    BodyOf(*car).drag = 0.01f;
    s.AddWall("Wall", {9.f, 1.5f, 0.f}, {0.6f, 3.f, 2000.f});
    car->transform().SetEulerAngles({0.f, toWall, 0.f});
    s.Run(0.1);
    BodyOf(*car).velocity = car->transform().forward() * 10.f;
    float before = 0.f;  // the speed the frame before the impact
    ASSERT_GE(s.RunUntil(
                  [&] {
                    if (BodyOf(*car).contactNormal() != glm::vec3(0.f)) return true;
                    before = glm::length(BodyOf(*car).velocity);
                    return false;
                  },
                  10.0),
              0.0)
        << toWall;
    s.Run(3 * kFrame);
    const float alongWall = BodyOf(*car).velocity.z;
    const float expected = before * std::cos(glm::radians(toWall));
    EXPECT_NEAR(alongWall, expected, 0.1f * before) << toWall << " degrees: speed along the wall";
    EXPECT_LE(BodyOf(*car).velocity.x, 0.3f) << toWall << " degrees: nothing left into the wall";
    if (toWall == 90.f) {
      s.Run(2.0);
      EXPECT_LT(car->speed(), 0.5f) << "square on, it stops";
      EXPECT_LT(std::abs(car->transform().position().z), 0.5f) << "square on, it does not slide";
    }
  }
}

}  // namespace
}  // namespace engine
