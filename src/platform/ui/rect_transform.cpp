#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

#include <array>

namespace engine {

void RectTransform::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 change = value - offsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 change = value - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

UiRect RectTransform::WorldRect() const {
  // Collect the RectTransforms from this object up to the root canvas (objects
  // without one pass their parent's rect through), then lay out top-down. UI
  // trees are shallow; past kMaxDepth rects the outermost ones are skipped.
  constexpr std::size_t kMaxDepth = 64;
  std::array<const RectTransform*, kMaxDepth> chain{};
  std::size_t depth = 0;
  UiRect rect{{0.f, 0.f}, Canvas::kDefaultReferenceResolution};
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
      rect = c->rect();
      break;
    }
    if (const RectTransform* rt = o->GetComponent<RectTransform>(); rt && depth < kMaxDepth) chain[depth++] = rt;
  }

  glm::vec2 scale{1.f};  // accumulated Transform scale of the parents
  while (depth > 0) {
    const RectTransform& rt = *chain[--depth];
    const glm::vec2 anchorLow = rect.min + rt.anchorMin * rect.size();
    const glm::vec2 anchorHigh = rect.min + rt.anchorMax * rect.size();
    const glm::vec3 local = rt.transform().localScale;
    const glm::vec2 own = glm::abs(glm::vec2(local.x, local.y));
    const glm::vec2 size = glm::max(anchorHigh - anchorLow + rt.sizeDelta * scale, glm::vec2(0.f)) * own;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt.pivot + rt.anchoredPosition * scale;
    rect.min = pivotPoint - size * rt.pivot;
    rect.max = rect.min + size;
    scale *= own;
  }
  return rect;
}

}  // namespace engine
