/*
 * Drives a cart along a short bent track on a stepped engine and checks where it ends up and which
 * way it faces. The fixture builds track and cart once per test, and a test then sets the cart's
 * speed, lets time pass through Advance and reads the transform back. Distance along the track
 * lives in the cart's position field, so it carries over from one Advance to the next unless a
 * test resets it.
 */
#include "platform/packages/camera_blend/camera_track_cart.h"

#include "camera_blend_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/packages/paths/waypoint_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

using camtest::Near;

// A 20 m track: 10 m along +Z, then 10 m along +X.
class CameraTrackCartTest : public ::testing::Test, public camtest::CameraScene {
 protected:
  CameraTrackCartTest() {
    GameObject* t = GameObject::Create("track");
    track = t->AddComponent<WaypointPath>();
    track->localPoints = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    cart = GameObject::Create("cart")->AddComponent<CameraTrackCart>();
    cart->track = track;
  }
  glm::vec3 CartAt() const { return cart->transform().position(); }

  WaypointPath* track = nullptr;
  CameraTrackCart* cart = nullptr;
};

TEST_F(CameraTrackCartTest, RidesAtItsSpeedFacingAlongTheTrack) {
  struct Case {
    const char* name;
    float speed;
    bool loop;
    double seconds;
    float position;
    glm::vec3 at;
    glm::vec3 facing;
  };
  // Position is speed times seconds, then limited or wrapped. 2 m/s for 6 s gives 12 m, which is
  // the 10 m leg plus 2 m along +X. With loop, 24 m on the 20 m track leaves 4 m. A negative speed
  // still faces the way the track runs.
  const std::vector<Case> cases = {
      {"first leg", 2.f, false, 3.0, 6.f, {0, 0, 6}, {0, 0, 1}},
      {"round the corner", 2.f, false, 6.0, 12.f, {2, 0, 10}, {1, 0, 0}},
      {"tripled speed", 6.f, false, 2.0, 12.f, {2, 0, 10}, {1, 0, 0}},
      {"stops at the end", 2.f, false, 30.0, 20.f, {10, 0, 10}, {1, 0, 0}},
      {"wraps with loop", 2.f, true, 12.0, 4.f, {0, 0, 4}, {0, 0, 1}},
      {"backwards stops at the start", -2.f, false, 3.0, 0.f, {0, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cart is shared by the cases, so without this reset the second one would start at 6 m.
    cart->position = 0.f;
    cart->speed = c.speed;
    cart->loop = c.loop;
    Advance(c.seconds);
    EXPECT_NEAR(cart->position, c.position, 0.01f);
    EXPECT_TRUE(Near(CartAt(), c.at, 0.01f));
    EXPECT_TRUE(Near(cart->transform().forward(), c.facing));
  }
}

TEST_F(CameraTrackCartTest, AVirtualCameraRidesTheCart) {
  VirtualCamera* dolly = AddCamera("dolly", {0, 0, 0});
  dolly->follow = &cart->gameObject();
  dolly->followOffset = {0, 3, 0};
  cart->speed = 5.f;
  Advance(1.0);
  // The cart is 5 m along +Z after one second, and the offset lifts the camera 3 m above it.
  EXPECT_TRUE(Near(Shown(), {0, 3, 5}, 0.01f));
}

TEST_F(CameraTrackCartTest, NoTrackOrBadSpeedIsLoggedAndHolds) {
  cart->speed = std::numeric_limits<float>::quiet_NaN();
  Advance(0.1);
  EXPECT_TRUE(Warned("not a number"));
  EXPECT_TRUE(Near(CartAt(), {0, 0, 0}));

  auto* lost = GameObject::Create("lost")->AddComponent<CameraTrackCart>();
  lost->transform().SetPosition({1, 2, 3});
  lost->speed = 1.f;
  Advance(0.1);
  EXPECT_TRUE(Warned("has no track"));
  EXPECT_TRUE(Near(lost->transform().position(), {1, 2, 3}));
}

}  // namespace
}  // namespace engine
