/*
 * Drives a character's right hand and gaze from the animator's IK signal. Start finds the animator
 * on the same object, turns its IK pass on and subscribes OnAnimatorIK, which sets weights and
 * goals on each pass; OnDestroy unsubscribes.
 */
#include "level/hand_ik_control.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/media/animator.h"

namespace game {

void HandIkControl::Start() {
  animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) {
    LogSceneDataError(*this, "animator", "has no animator on its object; the hand and head are not aimed");
    return;
  }
  // The targets are set in the animator's IK pass, which this needs on.
  animator->ikPass = true;
  animator->onAnimatorIK.Add(this, &HandIkControl::OnAnimatorIK);
  // `animator` is public and can be reassigned, so the one actually subscribed to is kept apart
  // for OnDestroy to unsubscribe from.
  listening_ = animator;
}

void HandIkControl::OnDestroy() {
  if (engine::Animator* a = listening_.get()) a->onAnimatorIK.Remove(this, &HandIkControl::OnAnimatorIK);
}

void HandIkControl::OnAnimatorIK(int) {
  engine::Animator* a = animator.get();
  // The subscription lasts until destruction, so a disabled component still gets the call and must
  // ignore it here.
  if (!a || !isActiveAndEnabled()) return;
  using engine::AvatarIKGoal;
  if (!ikActive) {
    // Zero weights leave the hand and head to the plain animation.
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
    a->SetLookAtWeight(0.f);
    return;
  }
  // The two targets are independent: with only `lookObj` set the head turns and the hand's weights
  // are not touched.
  if (lookObj) {
    a->SetLookAtWeight(1.f);
    a->SetLookAtPosition(lookObj->transform().position());
  }
  if (rightHandObj) {
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.f);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.f);
    a->SetIKPosition(AvatarIKGoal::RightHand, rightHandObj->transform().position());
    a->SetIKRotation(AvatarIKGoal::RightHand, rightHandObj->transform().rotation());
  }
}

}  // namespace game
