#pragma once

// Speed controls for a camera-track cart, bound to scene events: triple the
// cart's speed for a stretch, then back to the speed it had when enabled.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class CameraTrackCart;
}

namespace game {

class CartManager : public engine::Component {
 public:
  const char* KindName() const override { return "CartManager"; }

  engine::Ref<engine::CameraTrackCart> cart;
  float orignalSpeed = 0.f;

  void OnEnable() override;

  void DubelSpped();
  void RevertSpeed();
};

}  // namespace game
