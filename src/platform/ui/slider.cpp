/*
 * Turns pointer positions and direct assignments into a clamped value, and moves the fill and
 * handle anchors to match. Changes to the value, the range or the rounding end in Apply, which
 * clamps, stores, updates the visuals and then notifies. Pointer input first becomes a fraction of
 * the slide area and arrives there through SetNormalizedValue.
 */
#include "platform/ui/slider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Clamped(float v) const {
  // The limits may be given in either order. normalizedValue copes too: from 10 to 0, a value of
  // 7.5 is -2.5 / -10 = 0.25.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  v = glm::clamp(v, lo, hi);
  // Rounding can leave a fractional range, so the result is clamped to the whole numbers inside
  // it: from 0.4 to 2.6, the ends round to 0 and 3 but become 1 and 2.
  if (wholeNumbers_) v = glm::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::Apply(float v, bool notify) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider '" + gameObject().name + "': value " + std::to_string(v) + " is not a finite number; keeping " +
                 std::to_string(value_));
    return;
  }
  const float next = Clamped(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even if the value is unchanged, because the range may have moved: at value 0.5, raising
  // the maximum from 1 to 2 halves the fraction shown. Listeners run last and see the new value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider '" + gameObject().name + "': minimum is not a finite number; keeping the old one");
    return;
  }
  minValue_ = v;
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider '" + gameObject().name + "': maximum is not a finite number; keeping the old one");
    return;
  }
  maxValue_ = v;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Apply(value_, true);
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  return std::abs(span) < 1e-12f ? 0.f : glm::clamp((value_ - minValue_) / span, 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) {
    Log::Warning("Slider '" + gameObject().name + "': normalized value is not a finite number; keeping the value");
    return;
  }
  SetValue(minValue_ + (maxValue_ - minValue_) * glm::clamp(t, 0.f, 1.f));
}

// Assigning direction, fillRect or handleRect does not refresh the anchors; enabling the slider or
// the next Apply does.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

void Slider::SetFromPointer(const PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  const RectTransform* area = nullptr;
  // The handle's anchors are fractions of its parent's rect, so measuring the pointer in that same
  // rect makes the handle follow it.
  if (const RectTransform* handle = handleRect.get(); handle && handle->gameObject().parent())
    area = handle->gameObject().parent()->GetComponent<RectTransform>();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = area ? area->canvas() : nullptr;
  if (!canvas) return;
  const UiRect r = area->WorldRect();
  const glm::vec2 p = canvas->ScreenToCanvas(data.position);
  const int axis = Vertical(direction) ? 1 : 0;
  const float length = r.max[axis] - r.min[axis];
  if (length <= 0.f) return;
  // With an area from x = 100 to 300, a pointer at 150 gives 0.25, or 0.75 for RightToLeft; on a
  // range of 0 to 10 that sets 7.5.
  float t = glm::clamp((p[axis] - r.min[axis]) / length, 0.f, 1.f);
  if (Reversed(direction)) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    // Only the sliding axis is written. Reversed at t = 0.25, the fill spans 0.75 to 1, growing
    // from the far end.
    fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
    fill->anchorMax[axis] = reversed ? 1.f : t;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace engine
