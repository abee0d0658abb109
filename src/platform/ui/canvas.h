#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace engine {

// The root of a UI tree, drawn over the 3D view. Its layout space (canvas
// units) is the reference resolution scaled to the screen: the scale factor
// follows the screen's width (matchWidthOrHeight 0), its height (1) or a
// logarithmic blend of both, so 1920x1080 layouts fill any window.
//
// The screen size comes from the event system (the window reports it there);
// without one it is 1920x1080. A canvas nested under another canvas lays out
// as a child of its parent rect and shares its root's scale; it keeps its
// parent's sorting order unless overrideSorting is set.
class Canvas : public Component {
 public:
  const char* KindName() const override { return "Canvas"; }

  static constexpr glm::vec2 kDefaultReferenceResolution{1920.f, 1080.f};

  int sortingOrder = 0;  // higher draws on top and takes the pointer first
  bool overrideSorting = false;
  float matchWidthOrHeight = 0.f;

  glm::vec2 referenceResolution() const { return referenceResolution_; }
  // Refuses a size that is not positive and finite, keeping the old one.
  void SetReferenceResolution(glm::vec2 size);

  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  // Screen pixels per canvas unit; the root's for a nested canvas.
  float scaleFactor() const;
  // The root canvas's size in canvas units.
  glm::vec2 size() const;
  // The root canvas's rect: (0, 0) to size().
  UiRect rect() const { return UiRect{{0.f, 0.f}, size()}; }
  // The sorting order that applies to the graphics under this canvas.
  int effectiveSortingOrder() const;

  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

  // The screen size in pixels the UI is laid out for.
  static glm::vec2 ScreenSize();

 private:
  glm::vec2 referenceResolution_ = kDefaultReferenceResolution;
};

}  // namespace engine
