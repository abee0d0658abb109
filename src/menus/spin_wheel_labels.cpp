/*
 * Places each caption by turning its rest offset through the angle of this object's own rotation.
 * Starting from the rest offset every time keeps errors from adding up.
 */
#include "menus/spin_wheel_labels.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace game {

void SpinWheelLabels::LateUpdate() {
  const glm::quat q = transform().localRotation;
  const float angle = 2.f * std::atan2(q.z, q.w);  // the wheel turns about the screen's axis only
  // At 90° c is 0 and s is 1, so (0, 100) moves to (-100, 0).
  const float c = std::cos(angle), s = std::sin(angle);
  for (const Caption& caption : captions)
    if (engine::RectTransform* rect = caption.rect.get())
      rect->anchoredPosition = {caption.restPosition.x * c - caption.restPosition.y * s,
                                caption.restPosition.x * s + caption.restPosition.y * c};
}

}  // namespace game
