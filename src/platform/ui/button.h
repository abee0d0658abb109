#pragma once

#include "platform/core/signal.h"
#include "platform/ui/selectable.h"

namespace engine {

// Fires onClick when the player presses and releases it with the primary
// button, while it is interactable. A button that is not interactable still
// takes the click, so the click never falls through to what lies behind it.
class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* KindName() const override { return "Button"; }

  Signal<> onClick;
  // Every button's click on this thread, just before its onClick: for
  // recorders of what a player did.
  static Signal<Button&>& AnyClicked();

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
