/*
 * Works out how a canvas maps to the screen. Nested canvases climb to their root for the scale,
 * while the sorting order comes from the nearest canvas that overrides it.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
const Canvas* ParentCanvas(const Canvas& canvas) {
  // Starting at the parent object keeps a canvas from finding itself, which would make the walk in
  // rootCanvas endless.
  const GameObject* parent = canvas.gameObject().parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool PositiveFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0.f && v.y > 0.f; }
}  // namespace

void Canvas::SetReferenceResolution(glm::vec2 size) {
  if (!PositiveFinite(size)) {
    Log::Error("Canvas '" + gameObject().name + "': reference resolution " + std::to_string(size.x) + "x" +
               std::to_string(size.y) + " is not a positive size; keeping the old one");
    return;
  }
  referenceResolution_ = size;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* up = ParentCanvas(*root)) root = up;
  return *root;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const glm::vec2 screen = ScreenSize();
  const glm::vec2 ref = root.referenceResolution_;
  const float match = std::isfinite(root.matchWidthOrHeight) ? glm::clamp(root.matchWidthOrHeight, 0.f, 1.f) : 0.f;
  // Blend in log space so that half-way between a 2x and a 0.5x fit is 1x.
  const float logWidth = std::log2(screen.x / ref.x);
  const float logHeight = std::log2(screen.y / ref.y);
  // On a 3840x1080 screen with a 1920x1080 reference the logs are 1 and 0, so match 0 gives 2,
  // match 1 gives 1 and match 0.5 gives about 1.41.
  const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
  // A zero screen side yields 0 or a non-finite scale; falling back to 1 keeps size() from
  // dividing by it.
  return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

glm::vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  const Canvas* parent = ParentCanvas(*this);
  return parent ? parent->effectiveSortingOrder() : sortingOrder;
}

glm::vec2 Canvas::ScreenSize() {
  if (const EventSystem* events = EventSystem::Current()) return events->screenSize();
  return kDefaultReferenceResolution;
}

}  // namespace engine
