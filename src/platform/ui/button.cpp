#include "platform/ui/button.h"

#include "platform/ui/pointer_event_data.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  AnyClicked().Invoke(*this);
  onClick.Invoke();
}

Signal<Button&>& Button::AnyClicked() {
  thread_local Signal<Button&> clicked;
  return clicked;
}

}  // namespace engine
