#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

// Keeps the prize captions on the wheel's segments while it turns: the UI lays
// out rects without rotation, so each caption is moved round the wheel's
// centre by the wheel's own turn, and stays upright.
class SpinWheelLabels : public engine::Component {
 public:
  const char* KindName() const override { return "SpinWheelLabels"; }

  struct Caption {
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 restPosition{0.f};  // its offset from the wheel's centre with the wheel unturned
  };
  std::vector<Caption> captions;

  void LateUpdate() override;
};

}  // namespace game
