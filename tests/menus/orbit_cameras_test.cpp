// The menus' own cameras one by one: the touch orbit with its limits and its
// return to 0, the self-contained orbit, the driving camera's distance
// setter, the floating camera and the look-at.

#include "scene_flow_fixture.h"

#include "menus/camera_angle.h"
#include "menus/camera_animation.h"
#include "menus/look_at.h"
#include "menus/rotate_cam_with_touch.h"
#include "menus/rotation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/media/camera.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/ui/pointer_event_data.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <functional>

namespace {

// Tests build a small scene in code through Build, then step whole frames and read the components'
// public fields. The expected numbers depend on the fixture's fixed step of 1/60 s.
class OrbitCamerasTest : public menus_test::SceneFlowTest {
 protected:
  // Builds a scene with the given objects and runs its first frame.
  void Build(std::function<void()> build) {
    // The lambda keeps its own copy of build, since the registered scene may outlive this call's
    // parameter. Callers capture locals by reference, which works because ProcessLoads runs the
    // builder before Build returns.
    engine->scenes.RegisterScene("Orbit", [build](engine::Scene&) { build(); });
    engine->scenes.LoadScene("Orbit");
    engine->scenes.ProcessLoads();
    Frames(1);
  }

  // Rounds to the nearest whole frame, because the division by 1/60 can land just under an integer
  // and a plain cast would then lose a frame. 0.4 s gives 24 frames and 1.9 s gives 114.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // A car at the origin and the orbit camera on it, idle creep off.
  game::RotateCamWithTouch& OrbitCamera() {
    game::RotateCamWithTouch* orbit = nullptr;
    Build([&orbit] {
      auto* car = engine::GameObject::Create("car");
      auto* cam = engine::GameObject::Create("orbitCam");
      orbit = cam->AddComponent<game::RotateCamWithTouch>();
      orbit->thisCam = cam->AddComponent<engine::Camera>();
      orbit->playerCar = car;
      orbit->pivot = engine::GameObject::Create("pivot", cam);
      // Creep would add to the yaw on idle frames and spoil the exact comparisons, such as the yaw
      // that must not change for 1.9 s after a drag.
      orbit->autoRotateSpeed = 0.f;
    });
    return *orbit;
  }

  // Fills in only the pointer id and the movement. A test that also needs a position, as the
  // Rotation one does for press and release, sets it on the returned event.
  static engine::PointerEventData Drag(glm::vec2 delta, int pointer = -1) {
    engine::PointerEventData d;
    d.pointerId = pointer;
    d.delta = delta;
    return d;
  }
};

TEST_F(OrbitCamerasTest, TheOrbitStartsFromASideViewAndFollowsTheCarFromItsDistance) {
  game::RotateCamWithTouch& orbit = OrbitCamera();
  EXPECT_FLOAT_EQ(orbit.orbitX, -100.f);
  EXPECT_FLOAT_EQ(orbit.orbitY, -15.f);
  // 180 frames give the camera time to settle at its distance before it is measured.
  Seconds(3.0);
  const glm::vec3 cam = orbit.transform().position();
  const glm::vec3 flat{cam.x, 0.f, cam.z};
  // Height is dropped in flat, so a pitch of 15 degrees either way leaves cos 15, about 0.97, of
  // the full distance.
  EXPECT_NEAR(glm::length(flat), orbit.TPSDistance * std::cos(glm::radians(15.f)), 0.6f);
  EXPECT_GT(cam.x, 0.f) << "the side view: the orbit's yaw of -100 degrees puts the camera to the car's right";
  // The aim point lies 0.25 ahead of the car's origin. A dot product above 0.98 allows roughly 11
  // degrees between the view and that point.
  const glm::vec3 toCar = glm::normalize(glm::vec3(0.f, 0.f, 0.25f) - cam);
  EXPECT_GT(glm::dot(orbit.transform().forward(), toCar), 0.98f) << "it looks at the car";
}

TEST_F(OrbitCamerasTest, DragsKeepThePitchWithinItsLimitsAndWrapTheYaw) {
  game::RotateCamWithTouch& orbit = OrbitCamera();
  struct Case {
    glm::vec2 delta;
    int drags;
  };
  // The cases share one camera, so each starts where the last one ended. The first two push the
  // pitch hard both ways and the others turn the yaw both ways. Limits are checked after each
  // drag, so a value that strays for one frame also fails. The yaw range is open at -360 and
  // closed at 360.
  for (const Case c : {Case{{0.f, -5000.f}, 10}, Case{{0.f, 5000.f}, 10}, Case{{9000.f, 0.f}, 5},
                       Case{{-9000.f, 0.f}, 10}}) {
    for (int i = 0; i < c.drags; ++i) {
      orbit.OnDrag(Drag(c.delta));
      Frames(1);
      EXPECT_GE(orbit.orbitY, orbit.minOrbitY);
      EXPECT_LE(orbit.orbitY, orbit.maxOrbitY);
      EXPECT_GT(orbit.orbitX, -360.f);
      EXPECT_LE(orbit.orbitX, 360.f);
    }
  }
}

TEST_F(OrbitCamerasTest, WithOrbitResetTheOrbitEasesBackToZeroTwoSecondsAfterTheLastDrag) {
  game::RotateCamWithTouch& orbit = OrbitCamera();
  orbit.orbitReset = true;
  Seconds(1.0);
  orbit.OnDrag(Drag({800.f, 200.f}));
  Frames(1);
  const float dragged = orbit.orbitX;
  // With the frame run after the drag this makes 115 frames, about 1.92 s, just short of the two
  // seconds.
  Seconds(1.9);
  EXPECT_FLOAT_EQ(orbit.orbitX, dragged) << "no return within 2 s of the drag";
  // Covers the rest of the wait and the whole return. The exact comparison with 0 requires the
  // easing to land on zero, not merely come near it.
  Seconds(4.0);
  EXPECT_EQ(orbit.orbitX, 0.f);
  EXPECT_EQ(orbit.orbitY, 0.f);
  EXPECT_FALSE(orbit.startChangingOrbit);
}

TEST_F(OrbitCamerasTest, ChangeRccCamCustomLocksTheOrbitAtZeroOrFreesIt) {
  game::RotateCamWithTouch& orbit = OrbitCamera();
  orbit.ChangeRccCamCustom(0);
  // The yaw starts at -100 and nothing has dragged it, so reaching 0 shows that the lock itself
  // brings the orbit home.
  Seconds(4.0);
  EXPECT_EQ(orbit.orbitX, 0.f);
  orbit.OnDrag(Drag({500.f, 0.f}));
  EXPECT_EQ(orbit.orbitX, 0.f) << "locked: drags are ignored";
  // Sent while the orbit is locked, so stopDragging staying true shows that 7 does not free it.
  orbit.ChangeRccCamCustom(7);
  EXPECT_TRUE(orbit.stopDragging) << "other values change nothing";
  orbit.ChangeRccCamCustom(1);
  orbit.OnDrag(Drag({500.f, 0.f}));
  // The yaw was 0, so 500 units of drag add 25 degrees, or 0.05 a unit.
  EXPECT_FLOAT_EQ(orbit.orbitX, 25.f);
  EXPECT_FALSE(orbit.orbitReset);
  // This overload adds to the same yaw: 25 plus 5 gives 30.
  orbit.OnDrag(1.f, 1.f);
  EXPECT_FLOAT_EQ(orbit.orbitX, 30.f) << "explicit amounts: speed times the amount over 10";
  EXPECT_EQ(orbit.orbitResetTimer, 0.f);
}

TEST_F(OrbitCamerasTest, WithNoFingerDownTheOrbitCreepsRound) {
  game::RotateCamWithTouch& orbit = OrbitCamera();
  orbit.autoRotateSpeed = 10.f;
  Frames(1);
  const float before = orbit.orbitX;
  Seconds(1.0);
  // Half a degree is three frames of creep at 10 degrees a second.
  EXPECT_NEAR(orbit.orbitX - before, 10.f, 0.5f);
}

TEST_F(OrbitCamerasTest, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  // A full turn is added or taken off at most once. -370 becomes -10 and stays, while -720 becomes
  // only -360 and is then clamped to -20, not wrapped again to 0.
  for (const Case c : {Case{-370.f, -10.f}, Case{370.f, 10.f}, Case{100.f, 80.f}, Case{-30.f, -20.f}, Case{45.f, 45.f},
                       Case{-720.f, -20.f}})
    EXPECT_FLOAT_EQ(game::Rotation::ClampAngle(c.angle, -20.f, 80.f), c.expected) << c.angle;
}

TEST_F(OrbitCamerasTest, RotationOrbitsItsTargetAndADragLingersOnlyWhenThePointerMoved) {
  game::Rotation* rotation = nullptr;
  Build([&rotation] {
    auto* target = engine::GameObject::Create("target");
    target->transform().localPosition = {0.f, 1.f, 0.f};
    auto* cam = engine::GameObject::Create("rotationCam");
    cam->transform().localPosition = {30.f, 11.f, -30.f};
    rotation = cam->AddComponent<game::Rotation>();
    rotation->target = target;
  });
  EXPECT_EQ(game::Rotation::instance.get(), rotation);
  // The camera was placed (30, 10, -30) from the target, about 43.6 away, so 40 shows that its own
  // distance has replaced the placed one.
  EXPECT_NEAR(glm::length(rotation->transform().position() - glm::vec3(0.f, 1.f, 0.f)), 40.f, 1e-3f);
  // It keeps the bearing it was placed at, only at its own distance.
  const glm::vec3 placed = glm::normalize(glm::vec3(30.f, 10.f, -30.f));
  EXPECT_GT(glm::dot(glm::normalize(rotation->transform().position() - glm::vec3(0.f, 1.f, 0.f)), placed), 0.999f);

  // Idle: the yaw creeps at rotationSpeed.
  rotation->rotationSpeed = 1.f;
  const float x0 = rotation->x;
  Seconds(1.0);
  // A rotationSpeed of 1 gives 250 * 0.02 = 5 degrees over the second. The tolerance is little
  // more than one frame's share.
  EXPECT_NEAR(rotation->x - x0, 250.f * 0.02f, 0.1f);
  // Stops the creep so that the yaw change measured below comes from the drag alone.
  rotation->rotationSpeed = 0.f;

  // A drag that barely moved ends at once.
  engine::PointerEventData press = Drag({0.f, 0.f});
  press.position = {100.f, 100.f};
  rotation->OnMouseDown(press);
  rotation->OnMouseDrag(Drag({3.f, 3.f}));
  EXPECT_TRUE(game::Rotation::isDrag);
  // Press and release are 3 apart on each axis, too little to count as a real drag, so isDrag
  // drops on release without a frame being run.
  press.position = {103.f, 103.f};
  rotation->OnMouseUp(press);
  EXPECT_FALSE(game::Rotation::isDrag);

  // A real drag turns the camera and lingers a moment after the release.
  press.position = {100.f, 100.f};
  rotation->OnMouseDown(press);
  rotation->OnMouseDrag(Drag({40.f, 0.f}));
  const float before = rotation->x;
  Frames(1);
  // 40 * 0.1 * 250 * 0.02 comes to 20 degrees, applied in full by the single frame after the drag.
  EXPECT_NEAR(rotation->x - before, 40.f * 0.1f * 250.f * 0.02f, 1e-3f);
  // Now 40 and 30 away from the press, which counts as movement, so isDrag outlives the release
  // and clears within the next 12 frames.
  press.position = {140.f, 130.f};
  rotation->OnMouseUp(press);
  EXPECT_TRUE(game::Rotation::isDrag);
  Seconds(0.2);
  EXPECT_FALSE(game::Rotation::isDrag);
  EXPECT_GE(rotation->y, rotation->yMinLimit);
  EXPECT_LE(rotation->y, rotation->yMaxLimit);
}

TEST_F(OrbitCamerasTest, CameraAngleSetsTheDrivingCameraHalfASecondAfterItIsEnabled) {
  engine::VehicleCamera* driving = nullptr;
  Build([&driving] {
    driving = engine::GameObject::Create("drivingCamera")->AddComponent<engine::VehicleCamera>();
    auto* angle = engine::GameObject::Create("cameraAngle")->AddComponent<game::camera_angle>();
    angle->rcc_camera = driving;
    angle->camera_distance = 20.f;
    angle->camera_height = 7.f;
  });
  const float distance = driving->chaseDistance;
  // Build has already run one frame, so this reaches about 0.42 s and the next wait about 0.62 s,
  // one on each side of the half second.
  Seconds(0.4);
  EXPECT_EQ(driving->chaseDistance, distance);
  Seconds(0.2);
  EXPECT_EQ(driving->chaseDistance, 20.f);
  EXPECT_EQ(driving->chaseHeight, 7.f);
}

TEST_F(OrbitCamerasTest, TheFloatingCameraKeepsMovingWhileTheGameIsPaused) {
  game::CameraAnimation* floating = nullptr;
  Build([&floating] {
    auto* target = engine::GameObject::Create("target");
    auto* rig = engine::GameObject::Create("rig");
    rig->transform().localPosition = {0.f, 2.f, -10.f};
    floating = engine::GameObject::Create("floatingCam", rig)->AddComponent<game::CameraAnimation>();
    floating->lookatTarget = target;
    floating->speed = 2.f;
    floating->xAmplitude = 1.f;
    floating->yAmplitude = 0.5f;
    floating->zAmplitude = 0.3f;
  });
  // Scaled time stands still from here on, so movement between the two samples must come from
  // unscaled time.
  engine->time.timeScale = 0.0;
  Seconds(0.5);
  const glm::vec3 a = floating->transform().localPosition;
  Seconds(0.5);
  const glm::vec3 b = floating->transform().localPosition;
  EXPECT_GT(glm::length(b - a), 0.01f);
  // The x swing is measured in the rig's space, where it may not exceed xAmplitude, set to 1
  // above.
  EXPECT_LE(std::fabs(b.x), 1.f);
  EXPECT_GE(b.z, 0.f) << "the z swing stays on one side";
  // The target sits at the origin, so the negated world position points at it. The rig's offset
  // matters here, unlike in the local checks above.
  const glm::vec3 toTarget = glm::normalize(-floating->transform().position());
  EXPECT_GT(glm::dot(floating->transform().forward(), toTarget), 0.999f);
}

TEST_F(OrbitCamerasTest, LookAtFacesThePlayersVehicle) {
  game::LookAt* look = nullptr;
  Build([&look] {
    auto* bus = engine::GameObject::Create("bus");
    bus->transform().localPosition = {10.f, 0.f, 10.f};
    engine::CarController::SetActivePlayerVehicle(bus->AddComponent<engine::CarController>());
    look = engine::GameObject::Create("watcher")->AddComponent<game::LookAt>();
  });
  Frames(1);
  // The test never assigns target, so LookAt must have found the active vehicle by itself.
  ASSERT_NE(look->target.get(), nullptr);
  const glm::vec3 toBus = glm::normalize(glm::vec3(10.f, 0.f, 10.f) - look->transform().position());
  EXPECT_GT(glm::dot(look->transform().forward(), toBus), 0.999f);
}

}  // namespace
