#pragma once

// The police stop, armed by a speed camera: when the bus drives in, the
// driving controls go, the bus is braked hard and the stop's cut scene plays;
// the officer tells the driver to pay the fine and the fine panel opens. The
// HUD's fine operations take it from there.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace engine {
class Animator;
class BlendListCamera;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PoliceChallanTrigger : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";
  static constexpr float kHeldDrag = 5.f;
  // Seconds of the cut scene: the officer idles, then talks.
  static constexpr float kIdleTime = 2.f;
  static constexpr float kTalkTime = 9.5f;
  static constexpr const char* kFineSubtitle =
      "Hey Captain, You Exceed the speed limit.You have to pay the fine by coins or watch video AD to countinue the "
      "journey.";

  const char* KindName() const override { return "PoliceChallanTrigger"; }

  engine::Ref<engine::Animator> p_animator;
  engine::Ref<engine::BlendListCamera> cMListBlend;
  // Invoked on entry, after the cut scene has started.
  engine::Signal<> onTriggerEnter;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The object hidden once the fine is paid.
  void AddObjectToDemolish(engine::GameObject* obj);

 private:
  engine::Routine ChallanCutSceneCo();
  void PlayOfficer(const char* state);

  bool stopped_ = false;
};

}  // namespace game
