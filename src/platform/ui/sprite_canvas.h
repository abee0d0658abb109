#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The shapes a sprite painter draws with, in screen pixels (origin bottom
// left, y up). The window's canvas painter implements it; headless there is
// nothing to draw on, so painters are only called in a window.
class SpriteCanvas {
 public:
  virtual ~SpriteCanvas() = default;

  virtual void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) = 0;
  // The outline of a rect, `width` pixels thick, inside [min, max].
  virtual void Frame(glm::vec2 min, glm::vec2 max, float width, glm::vec4 color) = 0;
  virtual void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) = 0;
  // A disc, or a ring when inner > 0.
  virtual void Circle(glm::vec2 centre, float radius, glm::vec4 color, float inner = 0.f) = 0;
  // One line of text centred on `centre`, `pixels` high; nothing without a font.
  virtual void Caption(const std::string& text, glm::vec2 centre, int pixels, glm::vec4 color) = 0;
};

}  // namespace engine
