#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class RectTransform;

// Something drawn in a UI rect. Active, enabled graphics with raycastTarget
// set are what the pointer hits; a graphic's alpha does not matter to that.
class Graphic : public Component {
 public:
  const char* KindName() const override { return "Graphic"; }

  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  // RGBA, 0 to 1
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour's alpha times the alpha of the canvas groups above: what a
  // renderer draws.
  float EffectiveAlpha() const;
};

}  // namespace engine
