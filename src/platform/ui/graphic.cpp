/*
 * Looks up a graphic's rect and canvas on demand and combines its colour alpha with that of its
 * canvas groups.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::EffectiveAlpha() const {
  // The clamp covers the colour's own alpha: 1.5 counts as 1, so groups at 0.5 give 0.5.
  return glm::clamp(color.a, 0.f, 1.f) * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace engine
