#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Keeps a rewarded-video button disabled, its children hidden, until a
// rewarded video is loaded and can be shown; checks every RecheckTime
// seconds of real time while enabled.
class RewardReadyCheck : public engine::Component {
 public:
  const char* KindName() const override { return "RewardReadyCheck"; }

  engine::Ref<engine::Button> RewardedBtn;
  float RecheckTime = 2.f;
  // The button's transforms: itself first, then its descendants, inactive ones included.
  std::vector<engine::Transform*> heirarchy;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A rewarded video is loaded in the first rewarded slot and can be shown.
  static bool RewardedVideoReady();

 private:
  engine::Routine CheckRoutine();
  void ShowHierarchy();

  engine::RoutineHandle check_;
  // Descendants that were active before the guard hid them; only these come back.
  std::vector<engine::Ref<engine::GameObject>> hidden_;
};

}  // namespace game
