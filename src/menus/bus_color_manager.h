#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
}

namespace game {

// Sits on a showroom bus and opens its door slowly when the scene asks.
class BusColorManager : public engine::Component {
 public:
  static constexpr float kDoorSpeed = 0.5f;

  const char* KindName() const override { return "BusColorManager"; }

  engine::Ref<engine::Animator> doorAnimator;  // "doorOpen"

  void OpenDoor();
};

}  // namespace game
