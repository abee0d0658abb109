#pragma once

#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue set by pressing or dragging along the
// slider. The value is always clamped to the range (and rounded with
// wholeNumbers); onValueChanged fires only when it really changes.
//
// Pressing or dragging maps the pointer onto the handle's parent rect (the
// slide area) when there is a handle, else onto the slider's own rect. The
// fill and handle rects are re-anchored to show the value.
class Slider : public Selectable, public IDragHandler {
 public:
  const char* KindName() const override { return "Slider"; }

  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Signal<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding re-clamps the value, notifying on a change.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  float Clamped(float v) const;
  void Apply(float v, bool notify);
  void SetFromPointer(const PointerEventData& data);
  void UpdateVisuals();

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
};

}  // namespace engine
