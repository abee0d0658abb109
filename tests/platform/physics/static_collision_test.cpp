#include "physics_fixture.h"

#include "platform/core/game_object.h"
#include "platform/physics/static_sweep.h"

namespace physics_test {
namespace {

class StaticCollisionTest : public PhysicsTest {
 protected:
  // Needs a collider on the body's own object; one that sits only on a child is not covered by
  // this lookup.
  static Bounds BoundsOf(Rigidbody* rb) { return rb->gameObject().GetComponent<Collider>()->bounds(); }
};

TEST_F(StaticCollisionTest, FastSmallBodyStopsAtAThinWallInsteadOfPassingIt) {
  // 25 m/s is 0.5 m a step: more than the body (0.2 m) and the wall (0.05 m) together.
  BoxObject("Wall", {10, 0, 0}, {0.05f, 4, 4});
  Rigidbody* rb = BodyObject("Ball", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, {25, 0, 0});
  Step(50);
  // The wall's near face is at 10 - 0.025 = 9.975. The body must stay short of it, but by less
  // than 5 mm.
  EXPECT_LE(BoundsOf(rb).max().x, 9.975f);
  EXPECT_GT(BoundsOf(rb).max().x, 9.97f);
  EXPECT_EQ(rb->velocity.x, 0.f);
}

TEST_F(StaticCollisionTest, BusAtFullSpeedStopsAtAKerbBlock) {
  // The block spans y from -1.5 to -0.9, so it meets only the lowest 0.6 m of the bus, whose
  // underside is at -1.5.
  BoxObject("Kerb", {0, -1.2f, 30}, {6, 0.6f, 0.3f});
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {2.5f, 3, 10}, {0, 0, 25});
  bus->constraints = RigidbodyConstraints::FreezePositionY;
  Step(100);
  // The front starts at 5 and reaches the face at 30 - 0.15 = 29.85 after about 50 of the 100
  // steps; the rest show that it stays there.
  EXPECT_NEAR(BoundsOf(bus).max().z, 29.85f, 2e-3f);
  EXPECT_EQ(bus->velocity, glm::vec3(0.f));
}

TEST_F(StaticCollisionTest, BodyHittingAWallAtAnAngleSlidesAlongIt) {
  BoxObject("Wall", {6, 0, 0}, {2, 4, 200});
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {10, 0, 10});
  Step(50);
  EXPECT_NEAR(BoundsOf(rb).max().x, 5.f, 2e-3f);
  EXPECT_EQ(rb->velocity.x, 0.f);
  // Exact on purpose: contact must take nothing from the speed along the wall.
  EXPECT_EQ(rb->velocity.z, 10.f);
  EXPECT_NEAR(rb->position().z, 10.f, 1e-3f);
}

// The collider it ran into is told with the contact, by sweep and by push-out,
// among several statics near its path, and forgotten once it moves freely.
TEST_F(StaticCollisionTest, ABodyKnowsWhichStaticItRanInto) {
  GameObject* near = BoxObject("Near", {3, 0, 12}, {1, 4, 1});  // near the path, never met
  GameObject* wall = BoxObject("Wall", {0, 0, 10}, {4, 4, 0.5f});
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {0, 0, 20});
  Step();
  EXPECT_EQ(rb->contactCollider(), nullptr);
  int steps = 1;
  while (!rb->contactCollider() && steps < 40) {
    Step();
    ++steps;
  }
  EXPECT_EQ(steps, 24);  // 9.25 m at 20 m/s
  EXPECT_EQ(rb->contactCollider(), wall->GetComponent<Collider>());
  rb->velocity = {0, 0, 1};  // pressing on it, as a vehicle does
  Step();
  EXPECT_EQ(rb->contactCollider(), wall->GetComponent<Collider>());
  rb->velocity = {0, 0, -5};
  Step();
  EXPECT_EQ(rb->contactCollider(), nullptr);
  // Pushed out of a box it was put into.
  rb->velocity = {0, 0, 0};
  rb->transform().SetPosition({3, 0, 11.8f});
  rb->velocity = {0.5f, 0, 0};
  Step();
  EXPECT_EQ(rb->contactCollider(), near->GetComponent<Collider>());
  // A collider gone reads as none.
  e.DestroyImmediate(near);
  EXPECT_EQ(rb->contactCollider(), nullptr);
}

TEST_F(StaticCollisionTest, OverlapIsPushedOutAlongTheAxisOfLeastPenetration) {
  BoxObject("Wall", {0.8f, 0, 0}, {1, 4, 4});  // 0.2 m into the body on x, 1 m on y and z
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {1, 0, 0.5f});
  Step();
  EXPECT_NEAR(BoundsOf(rb).max().x, 0.3f, 2e-3f);
  EXPECT_EQ(rb->velocity.x, 0.f);
  EXPECT_EQ(rb->velocity.z, 0.5f);
  EXPECT_EQ(rb->position().y, 0.f);
}

TEST_F(StaticCollisionTest, FloorUnderABodyHeldAtItsHeightIsLeftAlone) {
  BoxObject("Floor", {0, -0.5f, 0}, {100, 1, 100});  // top at y = 0
  Rigidbody* held = BodyObject("Held", {0, 0.4f, 0}, {1, 1, 1}, {5, 0, 0});  // 0.1 m into the floor
  held->constraints = RigidbodyConstraints::FreezePositionY;
  Rigidbody* loose = BodyObject("Loose", {0, 0.4f, 10}, {1, 1, 1});
  Step(50);
  EXPECT_EQ(held->position().y, 0.4f);
  // The full 5 m in one second shows that the overlap is not resolved sideways when the upward way
  // out is frozen.
  EXPECT_NEAR(held->position().x, 5.f, 1e-3f);
  EXPECT_NEAR(BoundsOf(loose).min().y, 0.f, 2e-3f);  // a body free to rise is lifted out
}

// A body held at its height that sinks sideways into a kerb lower than itself
// (a turn grew its box by more than the kerb's overlap in height) is pushed
// back out sideways, never let through.
TEST_F(StaticCollisionTest, BodyHeldAtItsHeightNeverSinksThroughALowKerb) {
  BoxObject("Kerb", {0.f, 0.15f, 0.f}, {0.6f, 0.3f, 40.f});  // its top is 0.2 m above the body's bottom
  Rigidbody* bus = BodyObject("Bus", {-1.f, 1.7f, 0.f}, {2.5f, 3.2f, 12.f}, {2.f, 0.f, 0.f});
  bus->constraints = RigidbodyConstraints::FreezePositionY;
  bus->transform().SetPosition({-1.2f, 1.7f, 0.f});  // 0.35 m into the kerb, more than the 0.2 m of height
  Step();
  EXPECT_LE(BoundsOf(bus).max().x, -0.3f + 2e-3f) << "pushed back out of the kerb";
  EXPECT_EQ(bus->velocity.x, 0.f);
  Step(50);
  EXPECT_LE(BoundsOf(bus).max().x, -0.3f + 2e-3f) << "still on its side";
}

TEST_F(StaticCollisionTest, KinematicBodiesAndTriggersAreNotBlocked) {
  BoxObject("Wall", {5, 0, 0}, {1, 4, 4});
  BoxObject("Zone", {-5, 0, 10}, {1, 4, 4}, true);
  Rigidbody* kinematic = BodyObject("Kinematic", {0, 0, 0}, {1, 1, 1});
  kinematic->isKinematic = true;
  kinematic->MovePosition({5, 0, 0});  // right into the wall
  Rigidbody* dynamic = BodyObject("Dynamic", {0, 0, 10}, {1, 1, 1}, {-10, 0, 0});  // through the zone
  Step(50);
  EXPECT_EQ(kinematic->position().x, 5.f);
  // Ten metres in one second takes it clean past the zone, which spans x from -5.5 to -4.5.
  EXPECT_NEAR(dynamic->position().x, -10.f, 1e-3f);
}

TEST_F(StaticCollisionTest, BodysOwnTriggerDoesNotMakeItCollide) {
  BoxObject("Wall", {3, 0, 0}, {1, 4, 4});
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {10, 0, 0});
  BoxObject("Sensor", {0, 0, 0}, {8, 1, 1}, true, &bus->gameObject());  // reaches into the wall
  // One step is enough: the sensor already overlaps the wall at 2.5, while the bus's own front is
  // only at 0.5.
  Step();
  EXPECT_NEAR(bus->position().x, 0.2f, 1e-5f);
}

TEST_F(StaticCollisionTest, ChildColliderOfABodyBlocksTheWholeBody) {
  BoxObject("Wall", {10, 0, 0}, {1, 4, 4});
  GameObject* bus = GameObject::Create("Bus");
  auto* rb = bus->AddComponent<Rigidbody>();
  rb->velocity = {20, 0, 0};
  BoxObject("Nose", {2, 0, 0}, {1, 1, 1}, false, bus);  // 2 m ahead of the body's origin
  Step(50);
  // The nose's front is 2.5 m ahead of the origin, so the origin stops at 9.5 - 2.5 = 7.
  EXPECT_NEAR(bus->transform().position().x, 7.f, 2e-3f);  // the nose at the wall's face (9.5)
}

TEST(StaticSweepTest, MotionWithoutStaticsIsUntouched) {
  const Bounds box({0, 0, 0}, {1, 1, 1});
  const StaticSweep::Result r =
      StaticSweep::Move({&box, 1}, {}, glm::vec3(1, 2, 3), glm::vec3(50, 100, 150), glm::bvec3(false));
  EXPECT_EQ(r.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(r.velocity, glm::vec3(50, 100, 150));
}

}  // namespace
}  // namespace physics_test
