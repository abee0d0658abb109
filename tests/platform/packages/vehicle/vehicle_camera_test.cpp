/*
 * Checks where the vehicle camera stands, where it looks and what its lens shows in the chase,
 * driver and static views. A test moves or drives the bus, runs frames, then compares the camera's
 * transform with the bus's. Mode changes act at once, so the mode, the recorded events and the
 * lens settings are read straight after the call, without a frame.
 */
#include "platform/packages/vehicle/vehicle_camera.h"

#include "platform/core/time.h"
#include "platform/media/camera.h"
#include "vehicle_test_scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

using vehicletest::DriverOf;
using vehicletest::VehicleScene;

struct CameraScene : VehicleScene {
  CameraScene() {
    car = AddVehicle();
    GameObject* go = GameObject::Create("DrivingCamera");
    lens = go->AddComponent<Camera>();
    // Its vehicle is left unset, so the camera has to find the bus by itself.
    camera = go->AddComponent<VehicleCamera>();
    camera->onCameraModeChanged.Add([this](int mode) { modes.push_back(mode); });
  }
  GameObject* AddStaticPoint(glm::vec3 at) {
    GameObject* point = GameObject::Create("StaticCamPoint");
    point->transform().SetPosition(at);
    camera->staticPoint = point;
    return point;
  }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }
  // How squarely the camera looks at a point: 1 straight at it.
  float Facing(glm::vec3 point) const {
    // The cosine of the angle between the view and the point, so the 0.999 used below allows about
    // 2.5 degrees. The point must not be at the camera itself, where there is no direction to
    // normalize.
    return glm::dot(camera->transform().forward(), glm::normalize(point - CameraPosition()));
  }
  CarController* car = nullptr;
  Camera* lens = nullptr;
  VehicleCamera* camera = nullptr;
  std::vector<int> modes;
};

TEST(VehicleCamera, ModesCycleAndSkipTheStaticViewWithoutAPoint) {
  CameraScene s;
  EXPECT_EQ(s.camera->cameraMode(), VehicleCamera::kChaseMode);
  s.camera->ChangeCamera();
  s.camera->ChangeCamera();
  s.camera->ChangeCamera();
  EXPECT_EQ(s.modes, (std::vector<int>{1, 0, 1}));

  // The camera is in mode 1 here. With a point to stand on, the next mode is 2, and the one after
  // wraps round to 0.
  s.AddStaticPoint({20.f, 5.f, 0.f});
  s.camera->ChangeCamera();
  s.camera->ChangeCamera();
  EXPECT_EQ(s.modes, (std::vector<int>{1, 0, 1, 2, 0}));
}

TEST(VehicleCamera, RefusesAnUnknownModeOrAStaticViewWithNoPoint) {
  CameraScene s;
  // -1 and 3 lie outside the modes; 2 is the static view, refused because there is no point.
  // Logged empties the log each time, so every refusal needs its own warning.
  for (int mode : {-1, 3, 2}) {
    s.camera->ChangeCamera(mode);
    EXPECT_EQ(s.camera->cameraMode(), 0) << mode;
    EXPECT_TRUE(s.Logged("VehicleCamera")) << mode;
  }
  s.camera->ChangeCamera(1);
  s.camera->ChangeCamera(1);  // no change, no event
  EXPECT_EQ(s.modes, std::vector<int>{1});
  EXPECT_FLOAT_EQ(s.lens->fieldOfView, s.camera->driverFieldOfView);
}

TEST(VehicleCamera, ChaseViewSitsBehindAndAboveAndLooksOverTheRoofAtTheRoadAhead) {
  CameraScene s;
  DriverOf(*s.car).SetThrottle(1.f);
  s.Run(5.0);
  const glm::vec3 bus = s.car->transform().position();
  const glm::vec3 offset = s.CameraPosition() - bus;
  EXPECT_NEAR(offset.x, 0.f, 1e-3f);
  // The bus drives straight along +z, so world offsets are offsets along its heading. The
  // tolerance leaves no room for following a frame late: at 10 m/s that would be 0.17 m.
  EXPECT_NEAR(offset.z, -s.camera->chaseDistance, 1e-3f);
  EXPECT_NEAR(offset.y, s.camera->chaseHeight, 1e-3f);
  const glm::vec3 ahead = bus + glm::vec3(0.f, s.camera->lookHeight, s.camera->lookAhead);
  EXPECT_GT(s.Facing(ahead), 0.999f);
  // The vehicle itself sits low in the picture, below the middle.
  EXPECT_LT(glm::dot(s.camera->transform().up(), glm::normalize(bus - s.CameraPosition())), -0.1f);
}

TEST(VehicleCamera, InATurnTheChaseViewLooksIntoTheBendBeforeItComesRound) {
  CameraScene s;
  s.Run(0.5);
  s.car->transform().SetRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f)));
  s.Run(1.0 / 60.0);
  const glm::vec3 bus = s.car->transform().position();
  // Still behind where the bus was heading (had it come round, x would be
  // about -10), but already looking along its new heading.
  EXPECT_LT(std::abs((s.CameraPosition() - bus).x), 1.f);
  // Looking fully along the new heading would give about 0.7, the sine of 45 degrees; 0 would be
  // the old heading.
  EXPECT_GT(s.camera->transform().forward().x, 0.2f);
}

TEST(VehicleCamera, TheDriverViewLeavesOutTheVehiclesOutsideAndGivesItBack) {
  CameraScene s;
  constexpr std::uint32_t outside = 1u << 21;
  s.camera->driverHiddenLayers = outside;
  // Not a full mask, so a camera that simply turned every layer back on when leaving the driver
  // view would fail the last check.
  s.lens->cullingMask = ~(1u << 5);  // a layer the level hides itself
  s.camera->ChangeCamera(VehicleCamera::kDriverMode);
  EXPECT_EQ(s.lens->cullingMask, ~(1u << 5) & ~outside);
  s.camera->ChangeCamera(VehicleCamera::kChaseMode);
  EXPECT_EQ(s.lens->cullingMask, ~(1u << 5));
}

TEST(VehicleCamera, ChaseViewSwingsRoundInRealTimeAfterATurn) {
  CameraScene s;
  s.Run(0.5);
  // The bus turns right about at once; the view lags, then settles behind it.
  s.car->transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  s.Run(1.0 / 60.0);
  const glm::vec3 bus = s.car->transform().position();
  EXPECT_LT((s.CameraPosition() - bus).z, -5.f);  // still mostly where it was

  // With time stopped the bus stays where it is, so the position taken above still holds after the
  // three seconds. The offset swings from -z to -x, as the bus now faces +x.
  Time::SetTimeScale(0.f);  // the game paused: the view still settles
  s.Run(3.0);
  const glm::vec3 offset = s.CameraPosition() - bus;
  EXPECT_NEAR(offset.x, -s.camera->chaseDistance, 0.05f);
  EXPECT_NEAR(offset.z, 0.f, 0.5f);
}

TEST(VehicleCamera, DriverAndStaticViews) {
  CameraScene s;
  // Turned, so that the seat offset has to go through the bus's rotation and not just be added to
  // its position.
  s.car->transform().SetRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f)));
  s.camera->ChangeCamera(VehicleCamera::kDriverMode);
  s.Run(0.1);
  EXPECT_LT(glm::length(s.CameraPosition() - s.car->transform().TransformPoint(s.camera->driverSeat)), 1e-3f);
  EXPECT_GT(glm::dot(s.camera->transform().forward(), s.car->transform().forward()), 0.99f);

  s.AddStaticPoint({25.f, 6.f, 5.f});
  s.camera->ChangeCamera(VehicleCamera::kStaticMode);
  DriverOf(*s.car).SetThrottle(1.f);
  s.Run(3.0);
  // Exactly the point, though the bus has been driving for three seconds: this view only turns to
  // follow it.
  EXPECT_EQ(s.CameraPosition(), glm::vec3(25.f, 6.f, 5.f));
  EXPECT_GT(s.Facing(s.car->transform().position() + glm::vec3(0.f, s.camera->lookHeight, 0.f)), 0.999f);

  // The level's point goes away: the chase view takes over, with one warning.
  Destroy(s.camera->staticPoint.get());
  s.Run(0.5);
  EXPECT_TRUE(s.Logged("staticPoint is gone"));
  s.Run(0.5);
  // The check before emptied the log, so a warning repeated during these 30 frames would be found.
  EXPECT_FALSE(s.Logged("staticPoint"));
  EXPECT_NEAR((s.CameraPosition() - s.car->transform().position()).y, s.camera->chaseHeight, 1e-3f);
}

TEST(VehicleCamera, ActivePlayerCameraAndItsVehicle) {
  CameraScene s;
  EXPECT_EQ(VehicleCamera::ActivePlayerCamera(), s.camera);
  // A camera told to follow another vehicle follows that one.
  CarController* other = s.AddVehicle("Other", {50.f, 0.f, 0.f});
  // Keeps the first bus as the player's, whatever adding the second one did, so the camera can
  // reach x = 50 only through its own vehicle field.
  CarController::SetActivePlayerVehicle(s.car);
  s.camera->vehicle = other;
  s.Run(0.1);
  EXPECT_NEAR(s.CameraPosition().x, 50.f, 1e-3f);
  Destroy(&s.camera->gameObject());
  // Asked for with no frame in between: destroying the camera must clear the pointer at once.
  EXPECT_EQ(VehicleCamera::ActivePlayerCamera(), nullptr);
}

}  // namespace
}  // namespace engine
