#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The driver figure of the off-road intro: shown from 6 s to 13 s of game
// time after its object is created.
class movingDriverChapi : public engine::Component {
 public:
  static constexpr float kShowAfter = 6.f;
  static constexpr float kShownFor = 7.f;

  const char* KindName() const override { return "movingDriverChapi"; }

  engine::Ref<engine::GameObject> driverContainer;

  void Start() override;

 private:
  engine::Routine ShowDriver();
};

}  // namespace game
