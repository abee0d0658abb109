/*
 * Drives an Animator through frames of 0.1 s and checks its state clock, cross-fades, parameters,
 * IK hook and posed states. Time advances only when the engine is stepped, so the tests count
 * frames to know where a state stands: normalizedTime grows by the step times speed over the
 * state's length. Play switches at once, while CrossFade keeps the old state current until the
 * blend is over. With ikPass set, a frame also calls the onAnimatorIK listeners, which write the
 * goals read back afterwards. A state given a pose moves the object's transform as it plays.
 */
#include "platform/media/animator.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using media_test::Frames;
using media_test::Logged;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // With echo off the lines still reach TakeLines, which Logged reads to find the warnings
    // provoked below.
    e.log.echo = false;
    animator = GameObject::Create("gorilla")->AddComponent<Animator>();
    e.Step(0.1);
  }
  Engine e;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaySetsTheStateAndTimeRunsBySpeedOverLength) {
  animator->AddState("Idle", 2.f);
  animator->AddState("Walk", 1.f);
  animator->Play("Idle");
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // 0.5 s over a length of 2 s is 0.25.
  Frames(e, 5);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4);
  animator->Play("Idle");  // already playing: keeps its time
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-4);
  animator->Play("Idle", 0, 0.f);  // an explicit time restarts
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);

  animator->speed = 2.f;
  Time::SetTimeScale(0.f);
  Frames(e, 5);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f) << "game time stops the animator";
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Unscaled time passes although the scale is 0: 0.5 s at speed 2 over a length of 2 s is 0.5.
  Frames(e, 5);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4);

  // States have been added here, so an unknown name is refused with a warning and Idle stays. The
  // cross-fade test adds none and can play names it never declared.
  animator->Play("Fly");
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(Logged(e, "no state 'Fly'"));
  animator->Play("Walk", 16);
  EXPECT_TRUE(Logged(e, "out of range"));
}

TEST_F(AnimatorTest, CrossFadeBlendsThenSwitches) {
  animator->Play("Idle");
  animator->CrossFade("Run", 0.3f);  // 0.3 of Idle's 1 s
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->nextStateName(), "Run");
  // This is 0.2 s of the 0.3 s blend; two frames more pass its end. Run's clock has been going
  // since the blend began, hence 0.4 below and not 0.1.
  Frames(e, 2);
  EXPECT_TRUE(animator->IsInTransition());
  Frames(e, 2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4);

  // Playing on layer 1 raises the layer count to 2; asking about a layer that does not exist gives
  // an empty name.
  animator->Play("Talking", 1);
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->currentStateName(1), "Talking");
  EXPECT_EQ(animator->currentStateName(5), "");
}

TEST_F(AnimatorTest, ParametersAreKeptByName) {
  animator->SetBool("Walk", true);
  animator->SetFloat("Speed", 1.5f);
  animator->SetInteger("Mode", 3);
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->GetBool("Walk"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator->GetInteger("Mode"), 3);
  EXPECT_TRUE(animator->GetTrigger("Jump"));
  Frames(e, 3);
  // A trigger stays set from frame to frame until ResetTrigger.
  EXPECT_TRUE(animator->GetTrigger("Jump"));
  animator->ResetTrigger("Jump");
  EXPECT_FALSE(animator->GetTrigger("Jump"));
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.f);
}

// A hand-targeting behaviour as scenes use it: it sets goals in the IK pass.
class HandTarget : public Component {
 public:
  const char* KindName() const override { return "HandTarget"; }
  // The listener is registered together with its component, so it can be dropped once that
  // component is destroyed; HandTarget never removes it itself.
  void Start() override { gameObject().GetComponent<Animator>()->onAnimatorIK.Add(this, &HandTarget::OnAnimatorIK); }
  void OnAnimatorIK(int layer) {
    ++calls;
    lastLayer = layer;
    Animator* a = gameObject().GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
    a->SetIKPosition(AvatarIKGoal::RightHand, {1.f, 2.f, 3.f});
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.f);
    a->SetLookAtWeight(1.f);
  }
  int calls = 0;
  int lastLayer = -1;
};

TEST_F(AnimatorTest, IKHookRunsOncePerFrameOnlyWithIKPass) {
  auto* hand = animator->gameObject().AddComponent<HandTarget>();
  Frames(e, 3);
  EXPECT_EQ(hand->calls, 0);

  animator->ikPass = true;
  Frames(e, 4);
  EXPECT_EQ(hand->calls, 4);
  EXPECT_EQ(hand->lastLayer, 0);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.f) << "weights clamp to 1";
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.f);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), 1.f);

  animator->SetEnabled(false);
  Frames(e, 2);
  EXPECT_EQ(hand->calls, 4);
  animator->SetEnabled(true);
  Destroy(hand);
  Frames(e, 2);  // a destroyed listener is dropped, never called
  EXPECT_EQ(animator->onAnimatorIK.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A door: open slides it out over the state's length, eased, and it stays
// there; close brings it back from wherever it stood.
TEST_F(AnimatorTest, APosedStateMovesItsObjectThereOverOneLengthAndKeepsItThere) {
  Transform& door = animator->transform();
  door.localPosition = {1.f, 0.f, 3.f};
  animator->AddState("open", 1.f);
  animator->AddState("shut", 1.f);
  const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  animator->SetStatePose("open", {1.f, 0.f, 1.f}, turned);
  animator->SetStatePose("shut", {1.f, 0.f, 3.f}, glm::quat(1.f, 0.f, 0.f, 0.f));

  animator->Play("open");
  Frames(e, 5);  // half its length: half way, as the easing is symmetric
  EXPECT_NEAR(door.localPosition.z, 2.f, 1e-3f);
  Frames(e, 10);
  EXPECT_NEAR(door.localPosition.z, 1.f, 1e-4f);
  // The dot product of two unit quaternions is 1 when they are the same rotation with the same
  // sign.
  EXPECT_NEAR(glm::dot(door.localRotation, turned), 1.f, 1e-4f);
  door.localPosition.x = 5.f;  // moved by something else once there: the pose leaves it be
  Frames(e, 3);
  EXPECT_FLOAT_EQ(door.localPosition.x, 5.f);

  animator->Play("shut");
  Frames(e, 2);
  EXPECT_GT(door.localPosition.z, 1.f);
  EXPECT_LT(door.localPosition.z, 1.5f) << "eases out of the open pose";
  Frames(e, 10);
  // The 12 frames pass the 1 s length. The pose sets the whole position, so x also comes back,
  // from the 5 it was moved to, and not just z.
  EXPECT_NEAR(door.localPosition.z, 3.f, 1e-4f);
  EXPECT_NEAR(door.localPosition.x, 1.f, 1e-4f);

  // A state without a pose leaves the object where it is.
  animator->AddState("idle", 1.f);
  animator->Play("idle");
  door.localPosition = {7.f, 7.f, 7.f};
  Frames(e, 5);
  EXPECT_EQ(door.localPosition, glm::vec3(7.f));
}

}  // namespace
}  // namespace engine
