#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace game {

// Scrolls the main texture of its renderer's material (water, belts).
class AnimatedUVs : public engine::Component {
 public:
  const char* KindName() const override { return "AnimatedUVs"; }

  float speedx = 0.f;
  float speedY = 0.5f;
  glm::vec2 uvOffset{0.f};

  void Update() override;
};

}  // namespace game
