/*
 * Flips a stored flag on a left click and shows it through a graphic; both setters and the click
 * go through Apply.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Apply(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::Awake() {
  Selectable::Awake();
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Apply(bool value, bool notify) {
  // Comes before the equality test so that a graphic assigned later is synchronised even when the
  // value stays the same.
  if (Graphic* g = graphic.get()) g->SetEnabled(value);
  if (value == isOn_) return;
  isOn_ = value;
  if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace engine
