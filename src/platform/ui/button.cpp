/*
 * Turns a left click into an onClick signal while the button is interactable.
 */
#include "platform/ui/button.h"

#include "platform/ui/pointer_event_data.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
