/*
 * Checks how a path turns its waypoints into lengths, points and directions, and which source of
 * waypoints wins when several are set. The paths come from the shared scene helper, which makes
 * each waypoint a child object. Values are asked for again after an object moves or a list
 * changes, so the tests also show that the path answers from the current state.
 */
#include "platform/packages/paths/waypoint_path.h"

#include "path_test_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using pathtest::Near;
using pathtest::PathScene;

TEST(PathGeometry, ChildrenAreTheWaypointsReadLive) {
  PathScene s;
  WaypointPath* path = s.AddPath("Walkway", {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
  EXPECT_EQ(path->Count(), 3u);
  EXPECT_FLOAT_EQ(path->Length(), 7.f);

  struct Case {
    float distance;
    glm::vec3 point;
    glm::vec3 direction;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 5.5 m is the 4 m leg plus 1.5 m along +X. Distances below 0 or beyond the 7 m are clamped to
  // the ends and keep the direction of the nearest leg, and a value that is not a number counts as
  // the start.
  for (const Case& c : {Case{-1.f, {0, 0, 0}, {0, 0, 1}}, Case{2.f, {0, 0, 2}, {0, 0, 1}},
                        Case{5.5f, {1.5f, 0, 4}, {1, 0, 0}}, Case{99.f, {3, 0, 4}, {1, 0, 0}},
                        Case{nan, {0, 0, 0}, {0, 0, 1}}}) {
    EXPECT_TRUE(Near(path->PointAtDistance(c.distance), c.point)) << "at " << c.distance;
    EXPECT_TRUE(Near(path->DirectionAtDistance(c.distance), c.direction)) << "at " << c.distance;
  }

  // A path carried by a moving object moves with it.
  path->transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(Near(path->Waypoint(2), {13, 0, 4}));
}

TEST(PathGeometry, ExplicitWaypointsThenLocalPointsComeBeforeChildren) {
  PathScene s;
  WaypointPath* path = s.AddPath("Walkway", {{0, 0, 0}, {0, 0, 4}});
  path->transform().SetPosition({1, 0, 0});
  path->localPoints = {{0, 0, 0}, {0, 0, 10}};
  // The length is 10 and not 4, so local points win over the children. They move with the path
  // object, which is why waypoint 1 has x at 1.
  EXPECT_FLOAT_EQ(path->Length(), 10.f);
  EXPECT_TRUE(Near(path->Waypoint(1), {1, 0, 10}));

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({0, 0, 2});
  // Explicit waypoints win over both other sources. They are used at their own world places, so
  // the path's offset of 1 doesn't matter and the length is 2.
  path->waypoints = {a, b};
  EXPECT_FLOAT_EQ(path->Length(), 2.f);

  // A destroyed waypoint drops out of the path.
  Destroy(b);
  // The destroyed object is gone from the path after a frame has run. The single waypoint left
  // gives a length of 0, not a fall back to the local points.
  s.e.Step(pathtest::kFrame);
  EXPECT_EQ(path->Count(), 1u);
  EXPECT_FLOAT_EQ(path->Length(), 0.f);
}

TEST(PathGeometry, AnEmptyPathOrABadIndexIsLoggedAndClamped) {
  PathScene s;
  WaypointPath* empty = s.AddPath("Empty", {});
  empty->transform().SetPosition({5, 0, 5});
  EXPECT_EQ(empty->Count(), 0u);
  EXPECT_FLOAT_EQ(empty->Length(), 0.f);
  // With nothing to measure along, the path's own place is the answer.
  EXPECT_TRUE(Near(empty->PointAtDistance(3.f), {5, 0, 5}));
  EXPECT_TRUE(Near(empty->Waypoint(0), {5, 0, 5}));
  EXPECT_TRUE(s.Warned("has no waypoints"));

  WaypointPath* path = s.AddPath("Walkway", {{0, 0, 0}, {0, 0, 4}});
  // Index 7 is clamped to the last waypoint.
  EXPECT_TRUE(Near(path->Waypoint(7), {0, 0, 4}));
  EXPECT_TRUE(s.Warned("out of range"));
}

}  // namespace
}  // namespace engine
