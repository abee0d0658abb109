/*
 * Tests for how a CarController drives its rigid body: pulling away, braking, steering, coasting,
 * reversing, hitting walls, handling bad input, and which car counts as the player's. Each test
 * builds its own VehicleScene, most feed input through a driver component, then run simulated
 * seconds and read speed, heading, position or the log. Speeds are in km/h and distances in
 * metres; an unturned car faces +Z with +X to its right. Many checks are ranges that leave room
 * for tuning, while a check against exactly 0 asks for a true standstill.
 */
#include "platform/packages/vehicle/car_controller.h"

#include "vehicle_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using vehicletest::BodyOf;
using vehicletest::CruiseDriver;
using vehicletest::DriverOf;
using vehicletest::Heading;
using vehicletest::kFrame;
using vehicletest::Launch;
using vehicletest::VehicleScene;

TEST(CarController, AcceleratesSlowlyToTheGovernedTopSpeedAndNoFurther) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  BodyOf(*car).drag = 0.01f;  // as the game drives
  DriverOf(*car).SetThrottle(1.f);

  // 50 km/h is 13.9 m/s, so 8 to 10 s means an average pull of about 1.4 to 1.7 m/s².
  const double to50 = s.RunUntil([&] { return car->speed() >= 50.f; }, 30.0);
  EXPECT_GE(to50, 8.0);
  EXPECT_LE(to50, 10.0);

  float fastest = 0.f;
  // The condition never holds, so this runs for the whole 60 s and only samples the speed. The
  // peak shows an overshoot that the final speed would hide.
  s.RunUntil([&] { fastest = std::max(fastest, car->speed()); return false; }, 60.0);
  EXPECT_LE(fastest, 90.01f);
  EXPECT_GE(car->speed(), 89.f);
  EXPECT_EQ(car->currentGear(), VehicleGear::Drive);
  // rpm is a fraction, not revolutions per minute: near 1 at top speed, 0.2 at idle, and 0 with
  // the engine off.
  EXPECT_NEAR(car->rpm(), 1.f, 0.05f);
}

TEST(CarController, BrakesFirmlyButNotAtOnce) {
  // The pedal and the handbrake are tried one at a time, so each has to stop the car without help
  // from the other.
  const VehicleInput brakes[] = {{.brake = 1.f}, {.handbrake = true}};
  for (const VehicleInput& input : brakes) {
    VehicleScene s;
    CarController* car = s.AddVehicle();
    s.Run(0.1);
    Launch(*car, 50.f);
    DriverOf(*car).Set(input);
    const float startZ = car->transform().position().z;
    // Waits for exactly 0, so braking must end in a full stop and not just creep towards one.
    const double stopped = s.RunUntil([&] { return car->speed() == 0.f; }, 20.0);
    EXPECT_GE(stopped, 2.f) << input.handbrake;
    EXPECT_LE(stopped, 4.f) << input.handbrake;
    // From 13.9 m/s, a steady stop in the longest time allowed covers 13.9 * 4 / 2 = 27.8 m, just
    // inside the limit.
    EXPECT_LT(car->transform().position().z - startZ, 30.f) << input.handbrake;
    // With the brake still held, a force that kept acting after the stop would push the car
    // backwards here.
    s.Run(2.0);
    EXPECT_EQ(car->speed(), 0.f) << input.handbrake;  // and it stays stopped
  }
}

// Radius of the path the vehicle's origin draws over a few seconds of steady turning.
float TurningRadius(float kmh, float steer) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  // Takes over from the player driver and holds a target speed, so the radius is measured at a
  // steady speed and not while accelerating.
  auto* bot = car->gameObject().AddComponent<CruiseDriver>();
  car->SetDriver(bot);
  bot->targetKmh = kmh;
  bot->steer = steer;
  // Time to reach the speed and settle into the turn before measuring; the wider or tighter path
  // on the way there would blur the result.
  s.Run(15.0);
  float heading = Heading(car->gameObject());
  glm::vec3 at = car->transform().position();
  float length = 0.f, turned = 0.f;
  for (int i = 0; i < 300; ++i) {
    s.e.Step(kFrame);
    const glm::vec3 now = car->transform().position();
    length += glm::length(now - at);
    at = now;
    const float h = Heading(car->gameObject());
    // Wraps the change into plus or minus half a turn. Going from 3.13 to -3.13 radians is a
    // difference of -6.26, which becomes the true small step of +0.02.
    turned += std::remainder(h - heading, 6.2831853f);
    heading = h;
  }
  // Arc length over angle gives the radius. A left turn adds up to a negative angle, hence the
  // absolute value. The steer passed in must not be zero, since a straight path has no angle to
  // divide by.
  return length / std::abs(turned);
}

TEST(CarController, TurnsTightAtLowSpeedAndWideAtSpeed) {
  struct Case {
    float kmh, steer, minRadius, maxRadius;
  };
  // Sideways acceleration is speed squared over radius. At 50 km/h the 9 m circle would need about
  // 21 m/s², while the 30 to 60 m band needs only 6.4 down to 3.2, which is why full lock turns
  // wider there.
  const Case cases[] = {
      {8.f, 1.f, 8.5f, 10.f},    // a city corner of 10 to 12 m radius
      {8.f, -1.f, 8.5f, 10.f},   // the same to the left
      {20.f, 1.f, 8.5f, 10.f},
      {50.f, 1.f, 30.f, 60.f},   // cut by the lateral grip
      {8.f, 0.5f, 17.f, 20.f},   // half lock, twice the radius
  };
  for (const Case& c : cases) {
    const float r = TurningRadius(c.kmh, c.steer);
    EXPECT_GE(r, c.minRadius) << c.kmh << " km/h, steer " << c.steer;
    EXPECT_LE(r, c.maxRadius) << c.kmh << " km/h, steer " << c.steer;
  }
}

TEST(CarController, SteersRightForPositiveSteerAndLeftForNegative) {
  for (float steer : {1.f, -1.f}) {
    VehicleScene s;
    CarController* car = s.AddVehicle();
    DriverOf(*car).Set({.throttle = 1.f, .steer = steer});
    s.Run(5.0);
    // Multiplying by the steer folds both directions into one check: heading -0.3 with steer -1
    // gives 0.3.
    EXPECT_GT(Heading(car->gameObject()) * steer, 0.2f) << steer;
    EXPECT_GT(car->transform().position().x * steer, 0.f) << steer;
  }
}

// How the rigid body's drag, as the game sets it, acts on a vehicle.
TEST(CarController, BodyDragHoldsCoastsOrLetsItRoll) {
  struct Case {
    const char* what;
    float drag, startKmh, throttle;
    double seconds;
    // Both speed limits at 0 mean a true standstill. Drag in proportion to speed would only shrink
    // it, from 30 to about 0.2 km/h after one second at drag 5. 30 km/h covers at most 50 m in 6
    // s, so a limit of 100 m leaves the distance open.
    float minKmh, maxKmh, maxMetres;
  };
  const Case cases[] = {
      {"drag 5 holds a standing vehicle against full throttle", 5.f, 0.f, 1.f, 5.0, 0.f, 0.f, 0.01f},
      {"drag 5 stops a moving one within a second, throttle or not", 5.f, 30.f, 1.f, 1.0, 0.f, 0.f, 3.f},
      {"drag 0.25 coasts to a stop within a few seconds", 0.25f, 30.f, 0.f, 6.0, 0.f, 0.f, 20.f},
      {"drag 0.25 is still rolling after two seconds", 0.25f, 30.f, 0.f, 2.0, 5.f, 25.f, 100.f},
      {"drag 0.01 rolls on", 0.01f, 30.f, 0.f, 6.0, 15.f, 30.f, 100.f},
  };
  for (const Case& c : cases) {
    VehicleScene s;
    CarController* car = s.AddVehicle();
    BodyOf(*car).drag = c.drag;
    s.Run(0.1);
    Launch(*car, c.startKmh);
    DriverOf(*car).SetThrottle(c.throttle);
    const glm::vec3 start = car->transform().position();
    s.Run(c.seconds);
    EXPECT_GE(car->speed(), c.minKmh) << c.what;
    EXPECT_LE(car->speed(), c.maxKmh) << c.what;
    EXPECT_LE(glm::length(car->transform().position() - start), c.maxMetres) << c.what;
  }
}

TEST(CarController, WithoutControlIgnoresTheInputUntilGivenBack) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  s.Run(0.1);
  Launch(*car, 30.f);
  car->canControl = false;
  DriverOf(*car).Set({.throttle = 1.f, .steer = 1.f});
  s.Run(2.0);
  EXPECT_LT(car->speed(), 30.f);  // no throttle: it coasts
  EXPECT_NEAR(Heading(car->gameObject()), 0.f, 1e-4f);  // no steer
  // input() is what the controller acts on, not what the driver asks for: the driver still holds
  // full throttle.
  EXPECT_EQ(car->input().throttle, 0.f);

  // The bus held at a stop: drag 5 and no control, the player's foot still down.
  BodyOf(*car).drag = 5.f;
  s.Run(2.0);
  EXPECT_EQ(car->speed(), 0.f);

  BodyOf(*car).drag = 0.01f;
  // The driver's input was never set again, so giving back control must pick up the throttle and
  // steer that are still held.
  car->canControl = true;
  s.Run(2.0);
  EXPECT_GT(car->speed(), 5.f);
  EXPECT_GT(Heading(car->gameObject()), 0.05f);
}

TEST(CarController, KinematicBodyStaysWhereTheGamePutsIt) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  Rigidbody& body = BodyOf(*car);
  s.Run(0.1);
  Launch(*car, 30.f);
  body.isKinematic = true;
  DriverOf(*car).Set({.throttle = 1.f, .steer = 1.f});
  // Lets the switch to kinematic take effect before the position is recorded; from then on it has
  // to match exactly, even with full throttle held.
  s.Run(0.1);
  const glm::vec3 held = car->transform().position();
  s.Run(3.0);
  EXPECT_EQ(car->transform().position(), held);
  EXPECT_EQ(car->speed(), 0.f);

  // Parked at a spot by the game: the controller does not fight the move.
  const glm::quat facingLeft = glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 1.f, 0.f));
  body.MovePosition({40.f, 0.f, 10.f});
  body.MoveRotation(facingLeft);
  s.Run(1.0);
  EXPECT_EQ(car->transform().position(), glm::vec3(40.f, 0.f, 10.f));
  EXPECT_NEAR(Heading(car->gameObject()), glm::radians(-90.f), 1e-4f);

  body.isKinematic = false;
  // Starting from x = 40 and facing -X, it must get below 39. A controller that went on using its
  // heading from before the parking would not drive off that way.
  DriverOf(*car).Set({.throttle = 1.f});
  s.Run(3.0);
  EXPECT_LT(car->transform().position().x, 39.f);  // drives off the way it was parked
}

TEST(CarController, ReverseGearDrivesBackSlowly) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  PlayerDriver& player = DriverOf(*car);
  player.RequestGear(VehicleGear::Reverse);
  player.SetThrottle(1.f);
  // Long enough to settle at the reverse limit of 20 km/h. That is 5.6 m/s, or 111 m in 20 s, so
  // the 50 m asked for below leaves room for the slow start.
  s.Run(20.0);
  EXPECT_EQ(car->currentGear(), VehicleGear::Reverse);
  EXPECT_LT(car->signedSpeed(), -19.f);
  EXPECT_GE(car->signedSpeed(), -20.01f);
  EXPECT_LT(car->transform().position().z, -50.f);

  // Drive selected while rolling back: the throttle first brakes, then pulls forward.
  player.RequestGear(VehicleGear::Drive);
  s.Run(1.0);
  // The gear changes while the car still rolls backwards, so gear and direction of travel can
  // disagree for a while.
  EXPECT_EQ(car->currentGear(), VehicleGear::Drive);
  EXPECT_LT(car->signedSpeed(), 0.f);
  EXPECT_GT(car->signedSpeed(), -20.f);
  s.Run(5.0);
  EXPECT_GT(car->signedSpeed(), 5.f);
}

TEST(CarController, StaticWallStopsItEvenAtTopSpeed) {
  // From a standstill the car has to reach the wall under its own power. At 90 km/h it covers 0.42
  // m in 1/60 s, more than the wall's 0.3 m, so looking only at where a step ends could miss the
  // wall.
  for (float kmh : {0.f, 90.f}) {
    VehicleScene s;
    CarController* car = s.AddVehicle();
    s.AddWall("Wall", {0.f, 1.5f, 40.f}, {20.f, 3.f, 0.3f});
    s.Run(0.1);
    Launch(*car, kmh);
    DriverOf(*car).SetThrottle(1.f);
    s.Run(25.0);
    // The nose is 6 m ahead of the origin, and the near face is half the wall's thickness before
    // its centre: 40 - 0.15 = 39.85. The last 0.01 is slack.
    EXPECT_LE(car->transform().position().z + 6.f, 40.f - 0.15f + 0.01f) << kmh;  // nose at the wall's face
    EXPECT_GT(car->transform().position().z + 6.f, 39.f) << kmh;
    EXPECT_LT(car->speed(), 1.f) << kmh;
  }
}

// Pressed against a kerb at a slant the bus scrapes along it and can pull
// away; square on it stays stopped. (Re-aiming along the heading every step
// used to cost it a share of its speed each step, so it stalled at a crawl.)
TEST(CarController, AtASlantAgainstAWallItScrapesAlongSquareOnItStops) {
  struct Case {
    float heading;  // degrees off the wall's direction (+Z)
    bool slides;
  };
  for (const Case c : {Case{30.f, true}, Case{90.f, false}}) {
    VehicleScene s;
    CarController* car = s.AddVehicle();
    BodyOf(*car).drag = 0.01f;
    // A long kerb beside the lane, along +Z, just right of the bus's nose.
    s.AddWall("Kerb", {9.f, 0.3f, 100.f}, {0.6f, 0.6f, 400.f});
    car->transform().SetEulerAngles({0.f, c.heading, 0.f});
    s.Run(0.1);
    DriverOf(*car).SetThrottle(1.f);
    // Time to drive up to the kerb, so that the next four seconds measure only movement in contact
    // with it.
    s.Run(6.0);
    const glm::vec3 before = car->transform().position();
    s.Run(4.0);
    // Only Z counts, since that is the direction along the kerb; 8 m in 4 s is an average of 2
    // m/s.
    const float moved = car->transform().position().z - before.z;
    if (c.slides) {
      EXPECT_GT(moved, 8.f) << c.heading << ": it scrapes along the kerb";
    } else {
      EXPECT_LT(std::abs(moved), 0.5f) << c.heading << ": square on, it stays";
    }
    EXPECT_LT(car->transform().position().x, 9.f - 0.3f) << c.heading << ": never through the kerb";
  }
}

TEST(CarController, KeepsToTheGroundAndTurnsOnlyAboutUp) {
  VehicleScene s;
  CarController* car = s.AddVehicle("Bus", {0.f, 0.25f, 0.f});
  BodyOf(*car).useGravity = true;
  // Starts pitched by 5 degrees and rolled by 3, so an upright car at the end means that the
  // controller levelled it. Its height must stay at the starting 0.25 even though gravity is on.
  car->transform().SetRotation(glm::quat(glm::radians(glm::vec3(5.f, 0.f, 3.f))));
  DriverOf(*car).Set({.throttle = 1.f, .steer = 0.7f});
  s.Run(8.0);
  EXPECT_FLOAT_EQ(car->transform().position().y, 0.25f);
  EXPECT_NEAR(car->transform().up().y, 1.f, 1e-5f);
}

TEST(CarController, EngineOffGivesNoPullAndNoRevs) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  car->engineRunning = false;
  DriverOf(*car).SetThrottle(1.f);
  s.Run(3.0);
  EXPECT_EQ(car->speed(), 0.f);
  EXPECT_EQ(car->rpm(), 0.f);

  car->engineRunning = true;
  DriverOf(*car).SetThrottle(0.f);
  s.Run(3.0);
  EXPECT_NEAR(car->rpm(), 0.2f, 0.01f);  // idle
}

TEST(CarController, BadInputIsClampedAndLoggedOnce) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each value is bad in its own way: a throttle that is not a number becomes 0, and a steer
  // beyond the range is cut to 1. With no throttle left, the car must not move.
  DriverOf(*car).Set({.throttle = nan, .brake = -3.f, .steer = 7.f});
  s.Run(1.0);
  EXPECT_TRUE(s.Logged("is not a number"));
  s.Run(1.0);
  // Searches for the controller's name and not for one message, so no other complaint about the
  // same input may follow either.
  EXPECT_FALSE(s.Logged("CarController"));  // not every tick
  EXPECT_EQ(car->input().throttle, 0.f);
  EXPECT_EQ(car->input().steer, 1.f);
  EXPECT_EQ(car->speed(), 0.f);

  DriverOf(*car).Set({.throttle = 1.f, .steer = 7.f});
  s.Run(2.0);
  EXPECT_TRUE(s.Logged("outside"));
  EXPECT_GT(car->speed(), 5.f);
  // NaN spreads through sums, so one bad value reaching the position would stay there for good.
  EXPECT_TRUE(std::isfinite(car->transform().position().x));
}

TEST(CarController, BadTuningFallsBackToDefaults) {
  VehicleScene s;
  CarController* car = s.AddVehicle();
  CarTuning t;
  t.wheelbase = std::numeric_limits<float>::infinity();
  t.maximumSpeed = -5.f;
  t.maximumReverseSpeed = 10.f;
  car->SetTuning(t);
  // Nothing has run yet, so SetTuning itself checks the values. It replaces them one by one: the
  // two bad fields get defaults, and the valid reverse speed survives.
  EXPECT_TRUE(s.Logged("wheelbase"));
  EXPECT_EQ(car->tuning().wheelbase, CarTuning{}.wheelbase);
  EXPECT_EQ(car->tuning().maximumSpeed, CarTuning{}.maximumSpeed);
  EXPECT_EQ(car->tuning().maximumReverseSpeed, 10.f);  // good values are kept
}

TEST(CarController, MissingBodyIsReportedNotFatal) {
  VehicleScene s;
  GameObject* go = GameObject::Create("Cart");
  // Adding the controller does not bring a Rigidbody with it; the test relies on that to get a car
  // without a body.
  go->AddComponent<CarController>();
  s.Run(1.0);
  EXPECT_TRUE(s.Logged("has no Rigidbody"));
  s.Run(1.0);
  EXPECT_FALSE(s.Logged("Rigidbody"));
}

TEST(CarController, ActivePlayerVehicleIsTheLastEnabledPlayerVehicle) {
  VehicleScene s;
  CarController* bus = s.AddVehicle("Bus");
  EXPECT_EQ(CarController::ActivePlayerVehicle(), bus);
  EXPECT_EQ(PlayerDriver::Active(), &DriverOf(*bus));

  GameObject* parked = GameObject::Create("Parked");
  // Inactive while it is put together, so the car is not enabled before its player flag has been
  // cleared. Enabled with the flag still set, it would become the active player vehicle.
  parked->SetActive(false);
  parked->AddComponent<Rigidbody>();
  parked->AddComponent<CarController>()->isPlayerVehicle = false;
  parked->SetActive(true);
  EXPECT_EQ(CarController::ActivePlayerVehicle(), bus);

  CarController* spare = s.AddVehicle("Spare", {10.f, 0.f, 0.f});
  EXPECT_EQ(CarController::ActivePlayerVehicle(), spare);
  // Falls back to the bus, which was enabled earlier and is still there, rather than to no vehicle
  // or to the parked one.
  Destroy(&spare->gameObject());
  EXPECT_EQ(CarController::ActivePlayerVehicle(), bus);  // at once, not only after the frame
  s.Run(kFrame);
  EXPECT_EQ(CarController::ActivePlayerVehicle(), bus);
}

TEST(CarController, ActivePlayerVehicleIsFoundWhileStillInactive) {
  VehicleScene s;
  GameObject* holder = GameObject::Create("Level");
  holder->SetActive(false);
  GameObject* go = GameObject::Create("Bus", holder);
  auto* car = go->AddComponent<CarController>();
  // The parent is inactive, so the car has never been enabled. The lookup therefore cannot rely
  // only on cars that reported themselves when enabled.
  EXPECT_EQ(CarController::ActivePlayerVehicle(), car);
}

}  // namespace
}  // namespace engine
