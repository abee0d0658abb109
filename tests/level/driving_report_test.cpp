// The driving report measured on a bus driven by scripted input over a flat
// world: harsh braking and acceleration counted as events, kerb and wall
// contacts from what the body ran into, stop precision from the zone the bus
// stands in, and the counts other parts of the level feed in.

#include "level/driving_report.h"

#include "../platform/packages/vehicle/vehicle_test_scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::VehicleInput;
using engine::vehicletest::DriverOf;
using engine::vehicletest::VehicleScene;

struct Hold {
  double seconds;
  VehicleInput input;
};

// Throttle 0.6 pulls at about 1.1 m/s^2: brisk, not harsh.
constexpr VehicleInput kBrisk{.throttle = 0.6f};
constexpr VehicleInput kFullBrake{.brake = 1.f};

struct Drive {
  std::string name;
  std::vector<Hold> script;
  // A solid box across the way at z = 25: its height (0: none).
  float obstacleHeight = 0.f;
  int harshBrakes = 0;
  int harshAccelerations = 0;
  int kerbContacts = 0;
  int wallContacts = 0;
};

void PrintTo(const Drive& d, std::ostream* out) { *out << d.name; }

class DrivingReportDrive : public ::testing::TestWithParam<Drive> {};

TEST_P(DrivingReportDrive, CountsWhatTheDriveDid) {
  const Drive& d = GetParam();
  VehicleScene s;
  engine::CarController* car = s.AddVehicle();
  auto* report = car->gameObject().AddComponent<game::DrivingReport>();
  if (d.obstacleHeight > 0.f) s.AddWall("Obstacle", {0.f, d.obstacleHeight * 0.5f, 25.f}, {20.f, d.obstacleHeight, 1.f});
  for (const Hold& hold : d.script) {
    DriverOf(*car).Set(hold.input);
    s.Run(hold.seconds);
  }
  const game::DrivingReportFigures& f = report->figures();
  EXPECT_EQ(f.harshBrakes, d.harshBrakes);
  EXPECT_EQ(f.harshAccelerations, d.harshAccelerations);
  EXPECT_EQ(f.kerbContacts, d.kerbContacts);
  EXPECT_EQ(f.wallContacts, d.wallContacts);
  double seconds = 0.0;
  for (const Hold& hold : d.script) seconds += hold.seconds;
  EXPECT_NEAR(f.seconds, seconds, 0.05);
}

std::vector<Hold> Pumping() {
  // Full brake, then a middling 0.5 (about 2.6 m/s^2): under the harsh
  // level each time, never under the release level, so one event only.
  std::vector<Hold> script{{14.0, kBrisk}};
  for (int i = 0; i < 4; ++i) {
    script.push_back({0.3, kFullBrake});
    script.push_back({0.4, {.brake = 0.5f}});
  }
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    Situations, DrivingReportDrive,
    ::testing::Values(
        Drive{"GentleStartAndStop", {{10.0, {.throttle = 0.4f}}, {10.0, {.brake = 0.25f}}}},
        Drive{"FullBrakeFromSpeed", {{12.0, kBrisk}, {5.0, kFullBrake}}, 0.f, 1},
        Drive{"TwoHardStops", {{12.0, kBrisk}, {5.0, kFullBrake}, {12.0, kBrisk}, {5.0, kFullBrake}}, 0.f, 2},
        Drive{"PumpedBrakeIsOneEvent", Pumping(), 0.f, 1},
        Drive{"FullThrottleFromRest", {{6.0, {.throttle = 1.f}}}, 0.f, 0, 1},
        Drive{"KerbHitAndPressedOn", {{12.0, {.throttle = 0.5f}}}, 0.3f, 0, 0, 1, 0},
        Drive{"WallHit", {{12.0, {.throttle = 0.5f}}}, 2.5f, 0, 0, 0, 1},
        Drive{"KerbHitTwice", {{10.0, {.throttle = 0.5f}}, {3.0, {.brake = 1.f}}, {3.0, {.throttle = 0.3f, .gear = engine::GearRequest::Reverse}}, {3.0, {.brake = 1.f}}, {8.0, {.throttle = 0.5f, .gear = engine::GearRequest::Drive}}}, 0.3f, 0, 0, 2, 0}),
    [](const ::testing::TestParamInfo<Drive>& info) { return info.param.name; });

// Placed in a stop zone 8 m wide along +z, centred at (0, 2.5, 30): how far off
// its centre line, how far from its centre and how askew, at the doors opening.
struct Placement {
  glm::vec3 at;
  float yawDegrees;
  float offset;
  float distance;
  float angle;
};

TEST(DrivingReport, StopPrecisionIsTakenFromTheZoneWhenTheDoorsOpen) {
  const Placement placements[] = {
      {{0.f, 0.f, 30.f}, 0.f, 0.f, 0.f, 0.f},
      {{0.7f, 0.f, 26.f}, 0.f, 0.7f, 4.06f, 0.f},
      {{-1.2f, 0.f, 31.f}, 6.f, 1.2f, 1.56f, 6.f},
      {{0.f, 0.f, 30.f}, 176.f, 0.f, 0.f, 4.f},  // facing against the zone is as square
  };
  for (const Placement& p : placements) {
    VehicleScene s;
    engine::CarController* car = s.AddVehicle("Bus", p.at);
    car->transform().SetRotation(glm::angleAxis(glm::radians(p.yawDegrees), glm::vec3(0.f, 1.f, 0.f)));
    auto* report = car->gameObject().AddComponent<game::DrivingReport>();
    engine::GameObject* zone = engine::GameObject::Create("PickZone");
    zone->tag = "Pick_Passengers";
    zone->transform().SetPosition({0.f, 2.5f, 30.f});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {8.f, 5.f, 20.f};
    box->isTrigger = true;
    report->NoteDoorsOpened();  // no zone entered yet: nothing to judge
    s.Run(0.1);
    report->NoteDoorsOpened();
    report->NoteDoorsOpened();  // one stop per zone entered
    ASSERT_EQ(report->figures().stops.size(), 1u) << p.at.x << "," << p.at.z;
    const game::StopPrecision& stop = report->figures().stops[0];
    EXPECT_NEAR(stop.offset, p.offset, 0.02f) << p.at.x << "," << p.at.z;
    EXPECT_NEAR(stop.distance, p.distance, 0.02f) << p.at.x << "," << p.at.z;
    EXPECT_NEAR(stop.angle, p.angle, 0.05f) << p.at.x << "," << p.at.z;
  }
}

TEST(DrivingReport, TheLevelsPartsFeedFinesRedLightsAndVehicleContactsUntilTheLevelEnds) {
  game::DrivingReport::CountFine();  // no level in play: nothing to count, nothing breaks
  VehicleScene s;
  engine::CarController* car = s.AddVehicle();
  auto* report = car->gameObject().AddComponent<game::DrivingReport>();
  s.Run(0.1);
  game::DrivingReport::CountFine();
  game::DrivingReport::CountRedLight();
  game::DrivingReport::CountRedLight();
  game::DrivingReport::CountVehicleContact();
  game::DrivingReport::ForgetLastFinished();
  report->Finish(1, 4);
  game::DrivingReport::CountFine();  // after the level's end
  const game::DrivingReportFigures& f = report->figures();
  EXPECT_EQ(f.fines, 1);
  EXPECT_EQ(f.redLights, 2);
  EXPECT_EQ(f.vehicleContacts, 1);
  ASSERT_TRUE(game::DrivingReport::LastFinished());
  EXPECT_EQ(*game::DrivingReport::LastFinished(), f);
  EXPECT_EQ(f.mode, 1);
  EXPECT_EQ(f.level, 4);
  EXPECT_TRUE(f.finished);
  game::DrivingReport::ForgetLastFinished();
}

}  // namespace
