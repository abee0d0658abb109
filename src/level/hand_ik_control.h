#pragma once

// Points a character's right hand and head at scene targets (a driver on the
// wheel, a worker at the pump) in each inverse-kinematics pass of its animator.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class HandIkControl : public engine::Component {
 public:
  const char* KindName() const override { return "HandIkControl"; }

  engine::Ref<engine::Animator> animator;
  bool ikActive = false;
  engine::Ref<engine::GameObject> rightHandObj;
  engine::Ref<engine::GameObject> lookObj;

  void Start() override;
  void OnDestroy() override;

  void OnAnimatorIK(int layerIndex);

 private:
  engine::Ref<engine::Animator> listening_;
};

}  // namespace game
