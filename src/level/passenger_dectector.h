#pragma once

// Makes a passenger walking into the bus queue behind another one: its own
// trigger zone pauses the walk when a "Civilian" collider comes in, and the
// walk resumes 0.6 s after that collider has left.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class Collider;
}

namespace game {

class TPassenger;

class PassengerDectector : public engine::Component {
 public:
  static constexpr const char* kCivilianTag = "Civilian";
  static constexpr double kResumeDelay = 0.6;

  const char* KindName() const override { return "PassengerDectector"; }

  engine::Ref<TPassenger> passenger;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Routine ResumeAgain();

 private:
  // Another passenger's collider: not this detector's own passenger, tagged "Civilian".
  bool IsOtherCivilian(const engine::Collider& other) const;
};

}  // namespace game
