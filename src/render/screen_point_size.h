#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace game {

// Keeps its UI rect a fixed size in screen points whatever the canvas scale,
// as the thing it stands for has (a banner is 320x50 points on any screen):
// on a small window the rect covers more of the canvas.
class ScreenPointSize : public engine::Component {
 public:
  const char* KindName() const override { return "ScreenPointSize"; }

  glm::vec2 points{0.f};

  // Sets the rect's size for the canvas's scale now.
  void Apply();

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace game
