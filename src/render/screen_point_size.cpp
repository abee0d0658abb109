/*
 * Sizes the object's rect so that it covers the given points whatever the canvas scale: 100 points
 * at a scale factor of 2 become 50.
 */
#include "render/screen_point_size.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace game {

void ScreenPointSize::Apply() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  // Without a rect or canvas the size stays untouched.
  if (!canvas) return;
  const glm::vec2 size = points / canvas->scaleFactor();
  if (rect->sizeDelta != size) rect->sizeDelta = size;
}

}  // namespace game
