#include "physics_fixture.h"

#include "platform/core/game_object.h"

#include <glm/gtc/constants.hpp>

#include <limits>
#include <string>

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // A free body launched at 10 m/s along x with the given drag.
  Rigidbody* Launched(float drag) {
    Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {10, 0, 0});
    rb->drag = drag;
    return rb;
  }
  void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(RigidbodyTest, DragFiveHoldsTheBody) {
  Rigidbody* rb = Launched(5.f);
  Seconds(1.f);
  EXPECT_LT(rb->velocity.x, 0.1f);
  Seconds(1.f);
  EXPECT_EQ(rb->velocity.x, 0.f);  // at rest, not creeping
  EXPECT_LT(rb->position().x, 2.1f);  // about v0 / drag
}

TEST_F(RigidbodyTest, DragQuarterCoastsToAStop) {
  Rigidbody* rb = Launched(0.25f);
  Seconds(5.f);
  // v0 / 1.005^250: the speed has fallen to under a third.
  EXPECT_NEAR(rb->velocity.x, 2.87f, 0.02f);
  Seconds(17.f);
  EXPECT_EQ(rb->velocity.x, 0.f);
  EXPECT_NEAR(rb->position().x, 40.f, 0.5f);  // about v0 / drag
}

TEST_F(RigidbodyTest, DragHundredthRollsFar) {
  Rigidbody* rb = Launched(0.01f);
  Seconds(10.f);
  EXPECT_NEAR(rb->velocity.x, 9.05f, 0.02f);
  EXPECT_GT(rb->position().x, 94.f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyAndAngularDragSlowsIt) {
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  rb->angularDrag = 0.f;
  rb->angularVelocity = {0, glm::half_pi<float>(), 0};  // a quarter turn a second
  Seconds(1.f);
  EXPECT_NEAR(rb->transform().forward().x, 1.f, 1e-4f);
  rb->angularDrag = 5.f;
  Seconds(2.f);
  EXPECT_EQ(rb->angularVelocity.y, 0.f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyByMovePositionAndMoveRotation) {
  Rigidbody* rb = BodyObject("Bus", {1, 0, 0}, {1, 1, 1}, {10, 0, 0});
  rb->isKinematic = true;
  rb->angularVelocity = {0, 3, 0};
  rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Step(5);
  EXPECT_EQ(rb->position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(rb->velocity, glm::vec3(0.f));
  EXPECT_EQ(rb->transform().forward(), glm::vec3(0, 0, 1));

  const glm::quat facingX = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  rb->MovePosition({5, 0, 2});
  rb->MoveRotation(facingX);
  EXPECT_EQ(rb->position(), glm::vec3(1, 0, 0));  // at the next step, not now
  Step();
  EXPECT_EQ(rb->position(), glm::vec3(5, 0, 2));
  EXPECT_NEAR(rb->transform().forward().x, 1.f, 1e-5f);
  Step(3);
  EXPECT_EQ(rb->position(), glm::vec3(5, 0, 2));

  // Back to dynamic: it starts at rest, not with what it had before.
  rb->isKinematic = false;
  Step();
  EXPECT_EQ(rb->position(), glm::vec3(5, 0, 2));
}

TEST_F(RigidbodyTest, MovePositionOnADynamicBodyPlacesItThenItMovesOn) {
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {10, 0, 0});
  rb->MovePosition({100, 0, 0});
  Step();
  EXPECT_NEAR(rb->position().x, 100.2f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a 10 unit push on 2 kg
  };
  for (const Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                       Case{ForceMode::Impulse, 5.f}, Case{ForceMode::VelocityChange, 10.f}}) {
    Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
    rb->mass = 2.f;
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity.x, 0.f);  // nothing happens before the step
    Step();
    EXPECT_NEAR(rb->velocity.x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    Destroy(&rb->gameObject());
  }
}

TEST_F(RigidbodyTest, SteadyForceAgainstDragReachesItsTopSpeed) {
  // The shape of a throttle held down: drag balances the push.
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  rb->drag = 0.25f;
  for (int i = 0; i < 2500; ++i) {
    rb->AddForce({5, 0, 0}, ForceMode::Acceleration);
    Step();
  }
  // v = (v + a dt) / (1 + drag dt) settles where v drag = a: 20 m/s.
  EXPECT_NEAR(rb->velocity.x, 20.f, 0.05f);
}

TEST_F(RigidbodyTest, FrozenAxesKeepTheBodyLevelAndAtItsHeight) {
  Rigidbody* rb = BodyObject("Bus", {0, 1, 0}, {1, 1, 1}, {3, 4, 0});
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                    RigidbodyConstraints::FreezeRotationZ;
  rb->angularDrag = 0.f;
  rb->angularVelocity = {2, 1, 2};
  rb->useGravity = true;
  Seconds(1.f);
  EXPECT_EQ(rb->position().y, 1.f);
  EXPECT_EQ(rb->velocity.y, 0.f);
  EXPECT_NEAR(rb->position().x, 3.f, 1e-4f);
  EXPECT_EQ(rb->angularVelocity, glm::vec3(0, 1, 0));
  EXPECT_NEAR(rb->transform().up().y, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityIsOffUnlessAsked) {
  Rigidbody* floating = BodyObject("Floating", {0, 5, 0}, {1, 1, 1});
  Rigidbody* falling = BodyObject("Falling", {10, 5, 0}, {1, 1, 1});
  falling->useGravity = true;
  Seconds(1.f);
  EXPECT_EQ(floating->position().y, 5.f);
  // Semi-implicit Euler over 50 steps: 9.81 * 0.02^2 * (1 + ... + 50).
  EXPECT_NEAR(falling->position().y, 5.f - 9.81f * 0.0004f * 1275.f, 1e-3f);
}

TEST_F(RigidbodyTest, SlowBodyLeftToItselfComesToRest) {
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {0.04f, 0, 0});
  Step();
  EXPECT_EQ(rb->velocity, glm::vec3(0.f));
  // A body being pushed is never put to rest, however slow.
  rb->AddForce({0.5f, 0, 0}, ForceMode::Acceleration);
  Step();
  EXPECT_NEAR(rb->velocity.x, 0.01f, 1e-6f);
}

TEST_F(RigidbodyTest, NonFiniteVelocityIsDroppedWithAnError) {
  Rigidbody* rb = BodyObject("Bus", {1, 2, 3}, {1, 1, 1});
  rb->velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  e.log.echo = false;
  Step();
  EXPECT_EQ(rb->position(), glm::vec3(1, 2, 3));
  const auto lines = e.log.TakeLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().text.find("'Bus'"), std::string::npos);
}

TEST_F(RigidbodyTest, DisabledBodyStopsMovingAndItsCollidersTurnStatic) {
  Rigidbody* rb = BodyObject("Bus", {0, 0, 0}, {1, 1, 1}, {10, 0, 0});
  Step();
  rb->SetEnabled(false);
  Step(3);
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-5f);
  EXPECT_EQ(world.bodyCount(), 0u);
  rb->SetEnabled(true);
  Step();
  EXPECT_NEAR(rb->position().x, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
