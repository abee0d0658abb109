#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace game {

// Scrolls the main texture of one material of its renderer, after the
// frame's movement, while the renderer is enabled.
class Animationtexture : public engine::Component {
 public:
  const char* KindName() const override { return "Animationtexture"; }

  int matNum = 0;
  glm::vec2 Animationspeed{-0.5f, 0.f};
  glm::vec2 uvOffset{0.f};

  void LateUpdate() override;
};

}  // namespace game
