#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// An axis-aligned rectangle in canvas units: origin at the bottom-left
// corner of the canvas, x to the right, y up.
struct UiRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges included, so a point on the border of two rects hits both.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Places a UI object inside its parent's rect. The anchors are fractions of
// the parent rect; the pivot is a fraction of this rect; anchoredPosition
// moves the pivot away from the anchor reference point; sizeDelta is the size
// beyond the anchors' span (the full size when both anchors coincide).
//
// The object's Transform scale (x, y) scales the rect about its pivot, so a
// tween that pulses a button also grows its hit area. The Transform's
// position and rotation play no part in UI layout.
class RectTransform : public Component {
 public:
  const char* KindName() const override { return "RectTransform"; }

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.f, 0.f};
  glm::vec2 sizeDelta{100.f, 100.f};

  // Offsets of the lower-left and upper-right corners from their anchors.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Anchors on the parent's corners with the given insets (positive inwards).
  void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

  // The rect in canvas units of the root canvas, laid out through the chain
  // of parent RectTransforms. A root canvas covers the whole canvas whatever
  // its own RectTransform says; objects under no canvas are laid out in a
  // reference-sized screen.
  UiRect WorldRect() const;

  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;
};

}  // namespace engine
