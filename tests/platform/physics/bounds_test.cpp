#include "physics_fixture.h"

#include "platform/core/game_object.h"

#include <cmath>

namespace physics_test {
namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BoundsTest, CentreExtentsCornersAndSize) {
  const Bounds b({1, 2, 3}, {4, 6, 8});
  EXPECT_EQ(b.extents, glm::vec3(2, 3, 4));
  EXPECT_EQ(b.min(), glm::vec3(-1, -1, -1));
  EXPECT_EQ(b.max(), glm::vec3(3, 5, 7));
  EXPECT_EQ(b.size(), glm::vec3(4, 6, 8));
  const Bounds c = Bounds::FromMinMax({-1, -1, -1}, {3, 5, 7});
  EXPECT_EQ(c.center, b.center);
  EXPECT_EQ(c.extents, b.extents);
}

TEST(BoundsTest, ContainsCountsTheFacesAsInside) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({0, 0, 0}));
  EXPECT_TRUE(b.Contains({1, -1, 1}));
  EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
}

TEST(BoundsTest, IntersectsWhenTouchingButNotWhenApart) {
  const Bounds a({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
  EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch
  EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(a.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
}

TEST(BoundsTest, EncapsulateAndExpandGrowTheBox) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(glm::vec3(3, 0, 0));
  EXPECT_EQ(b.min(), glm::vec3(-1, -1, -1));
  EXPECT_EQ(b.max(), glm::vec3(3, 1, 1));
  b.Encapsulate(Bounds({0, -4, 0}, {2, 2, 2}));
  EXPECT_EQ(b.min(), glm::vec3(-1, -5, -1));
  b.Expand(2.f);
  EXPECT_EQ(b.min(), glm::vec3(-2, -6, -2));
  EXPECT_EQ(b.max(), glm::vec3(4, 2, 2));
}

TEST(BoundsTest, ContainsBoundsNeedsBothCornersInside) {
  const Bounds zone({0, 0, 0}, {4, 4, 12});
  EXPECT_TRUE(zone.ContainsBounds(Bounds({0, 0, 0}, {2.5f, 3, 10})));
  EXPECT_TRUE(zone.ContainsBounds(zone));
  EXPECT_FALSE(zone.ContainsBounds(Bounds({0, 0, 1.5f}, {2.5f, 3, 10})));  // the front sticks out
  EXPECT_FALSE(Bounds({0, 0, 0}, {2.5f, 3, 10}).ContainsBounds(zone));
}

TEST(BoundsTest, RayEntersThroughTheNearestFace) {
  const Bounds b({10, 0, 0}, {2, 2, 2});
  float distance = 0.f;
  glm::vec3 normal{0.f};
  ASSERT_TRUE(b.IntersectRay({0, 0, 0}, {1, 0, 0}, distance, normal));
  EXPECT_FLOAT_EQ(distance, 9.f);
  EXPECT_EQ(normal, glm::vec3(-1, 0, 0));
  ASSERT_TRUE(b.IntersectRay({20, 0.5f, 0}, {-2, 0, 0}, distance, normal));
  EXPECT_FLOAT_EQ(distance, 4.5f);  // in units of the direction's length
  EXPECT_EQ(normal, glm::vec3(1, 0, 0));
  EXPECT_FALSE(b.IntersectRay({0, 0, 0}, {-1, 0, 0}, distance, normal));   // behind
  EXPECT_FALSE(b.IntersectRay({10, 0, 0}, {1, 0, 0}, distance, normal));   // from inside
  EXPECT_FALSE(b.IntersectRay({0, 1, 0}, {1, 0, 0}, distance, normal));    // along a face
}

TEST(BoundsTest, AroundAnOrientedBoxHoldsItsTurnedCorners) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  ExpectVec(Bounds::AroundOrientedBox({0, 0, 0}, {1, 2, 5}, quarter).extents, {5, 2, 1});
  const glm::quat eighth = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
  const float r = (1.f + 5.f) / std::sqrt(2.f);
  ExpectVec(Bounds::AroundOrientedBox({0, 0, 0}, {1, 2, 5}, eighth).extents, {r, 2, r});
}

class BoxColliderBoundsTest : public PhysicsTest {};

TEST_F(BoxColliderBoundsTest, WorldBoxFollowsParentScaleRotationAndCentre) {
  GameObject* root = GameObject::Create("Root");
  root->transform().localPosition = {10, 0, 0};
  root->transform().localScale = {2, 2, 2};
  root->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("Child", root);
  auto* box = AddBox(child, {1, 1, 3});
  box->center = {0, 0, 1};  // 1 m ahead in local space: 2 m along world +x after the turn
  const Bounds b = box->bounds();
  ExpectVec(b.center, {12, 0, 0}, 1e-4f);
  ExpectVec(b.size(), {6, 2, 2}, 1e-4f);
}

// The stop test of the game: the bus's world box fully inside the zone's.
class FullyInsideTest : public PhysicsTest {
 protected:
  FullyInsideTest() {
    zone = AddBox(GameObject::Create("Zone"), {4, 4, 14}, true);
    bus = AddBox(GameObject::Create("Bus"), {2.5f, 3, 10});
  }
  void Place(Collider* c, const glm::vec3& position, float yawDegrees) {
    c->transform().SetPosition(position);
    c->transform().SetEulerAngles({0, yawDegrees, 0});
  }
  bool Inside() const { return zone->bounds().ContainsBounds(bus->bounds()); }
  BoxCollider* zone;
  BoxCollider* bus;
};

TEST_F(FullyInsideTest, BusAlongTheZoneEitherWayIsInside) {
  Place(zone, {0, 0, 0}, 0);
  Place(bus, {0, 0, 1}, 0);
  EXPECT_TRUE(Inside());
  Place(bus, {0, 0, -1}, 180);  // facing against the zone: still a stop
  EXPECT_TRUE(Inside());
}

TEST_F(FullyInsideTest, BusPartlyOutIsNotInside) {
  Place(zone, {0, 0, 0}, 0);
  Place(bus, {0, 0, 2.5f}, 0);  // front at 7.5, the zone ends at 7
  EXPECT_FALSE(Inside());
  Place(bus, {1, 0, 0}, 0);  // a side over the zone's edge
  EXPECT_FALSE(Inside());
}

TEST_F(FullyInsideTest, BothTurnedAQuarterOnAnAxisAlignedRoadIsInside) {
  Place(zone, {50, 0, 20}, 90);
  Place(bus, {51, 0, 20}, 270);
  EXPECT_TRUE(Inside());
  Place(bus, {51, 0, 20}, 0);  // across the zone: 10 m long in a 4 m wide box
  EXPECT_FALSE(Inside());
}

TEST_F(FullyInsideTest, BusAtAnAngleOutgrowsItsBoxAndIsNotInside) {
  Place(zone, {0, 0, 0}, 0);
  Place(bus, {0, 0, 0}, 45);  // its axis-aligned box is 8.8 m wide
  EXPECT_FALSE(Inside());
  zone->size = {10, 4, 14};
  EXPECT_TRUE(Inside());
}

TEST_F(FullyInsideTest, TurnedZoneIsJudgedByItsAxisAlignedBox) {
  // A zone at 45 degrees answers for its whole axis-aligned box, which is
  // larger than the zone: why stop zones sit on axis-aligned stretches of road.
  Place(zone, {0, 0, 0}, 45);
  bus->size = {1, 1, 1};
  Place(bus, {4, 0, -4}, 0);  // 5.7 m to the side of the turned zone's axis, where it is 2 m wide
  EXPECT_TRUE(Inside());
}

}  // namespace
}  // namespace physics_test
