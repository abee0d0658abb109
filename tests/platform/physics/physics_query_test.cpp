/*
 * Checks ray casts and box overlaps against small scenes whose answers can be worked out by hand.
 * The fixture supplies an engine with a physics world, and the tests place named boxes in it, so
 * results are compared by object name as well as by distance, point and normal. Triggers count
 * only when the last argument asks for them. The final test builds a bare engine to cover queries
 * with no physics world.
 */
#include "physics_fixture.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestSolidColliderAhead) {
  BoxObject("Far", {30, 0, 0}, {2, 2, 2});
  BoxObject("Near", {10, 0, 0}, {2, 2, 2});
  BoxObject("Zone", {5, 0, 0}, {2, 2, 2}, true);
  BoxObject("Behind", {-10, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  // The direction has length 2, yet the distance comes back in world units: the near face is at 10
  // - 1 = 9.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_FLOAT_EQ(hit.distance, 9.f);
  EXPECT_EQ(hit.point, glm::vec3(9, 0, 0));
  EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, Physics::kAllLayers, true));
  EXPECT_EQ(hit.collider->gameObject().name, "Zone");
  // The limit of 8 falls short of the face at 9; the zone at 4 to 6 is a trigger and does not
  // count.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 8.f));
  // A zero direction is a miss, not an error.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(PhysicsQueryTest, RaycastSkipsOtherLayersAndBoxesAroundItsOrigin) {
  GameObject* near = BoxObject("Near", {10, 0, 0}, {2, 2, 2});
  near->layer = 8;
  BoxObject("Far", {30, 0, 0}, {2, 2, 2});
  BoxObject("Around", {0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  // Far and Around share a layer this mask lets through, so only the origin lying inside Around
  // rules it out.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, ~(1u << 8)));
  EXPECT_EQ(hit.collider->gameObject().name, "Far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, 1u << 8));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
}

TEST_F(PhysicsQueryTest, RaycastSeesWhereBodiesAreNow) {
  Rigidbody* bus = BodyObject("Bus", {20, 0, 0}, {2, 2, 2}, {-50, 0, 0});
  Step(10);  // 10 m closer
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, bus->gameObject().GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 9.f, 1e-4f);
}

TEST_F(PhysicsQueryTest, OverlapBoxListsTouchedCollidersByInstanceId) {
  BoxObject("B", {2, 0, 0}, {2, 2, 2});
  BoxObject("A", {-2, 0, 0}, {2, 2, 2});
  BoxObject("Zone", {0, 0, 0}, {1, 1, 1}, true);
  BoxObject("Away", {0, 0, 10}, {1, 1, 1});
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    return out;
  };
  // The second argument is half the size: x runs from -1.5 to 1.5 and reaches the boxes' inner
  // faces at -1 and 1. B comes first because it was created first.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1.5f, 1, 1})), (Calls{"B", "A"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f})), Calls{});
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), Physics::kAllLayers, true)),
            (Calls{"Zone"}));
  // A thin box turned a quarter reaches along z instead of x.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  // Turned, the box covers z from 0 to 10 and meets Away, which starts at 9.5; unturned it would
  // stay near z = 5 and touch nothing.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 5}, {5, 0.1f, 0.1f}, quarter)), (Calls{"Away"}));
}

TEST(PhysicsQueryWithoutWorld, QueriesAnswerNothing) {
  Engine e;
  GameObject::Create("Box")->AddComponent<BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}).empty());
}

}  // namespace
}  // namespace physics_test
