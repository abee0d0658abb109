#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class SpinPin;

// Stands in for 2D contacts between the wheel's pegs and the pin: the pegs sit
// at the segment borders, every 360 / pegCount degrees from pegOffset, and one
// touches the pin (at the top) while it is within pegHalfWidth degrees of it.
// A touching peg tilts the pin by pinTilt; the pin swings back by itself.
// While the wheel's fast rim (rim) is enabled the pin touches it throughout.
class SpinPegContacts : public engine::Component {
 public:
  const char* KindName() const override { return "SpinPegContacts"; }

  engine::Ref<engine::GameObject> wheel;
  engine::Ref<SpinPin> pin;
  engine::Ref<engine::Component> rim;
  int pegCount = 8;
  float pegOffset = 0.f;
  float pegHalfWidth = 4.f;
  float pinTilt = 25.f;

  void LateUpdate() override;

 private:
  bool touching_ = false;
};

}  // namespace game
