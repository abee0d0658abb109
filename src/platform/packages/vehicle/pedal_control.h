#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

enum class Pedal { Throttle, Brake };

// A press-and-hold pedal: pressed, its input is full; lifted, none.
// onPressed and onReleased tell the game about the player's foot. Hiding
// the controls while the pedal is held lets the pedal go without
// onReleased: the player did not lift the foot, the game took the controls.
class PedalControl : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  const char* KindName() const override { return "PedalControl"; }

  Pedal pedal = Pedal::Throttle;
  Signal<> onPressed;
  Signal<> onReleased;

  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Write(float value);

  bool pressed_ = false;
  int pointerId_ = 0;
};

}  // namespace engine
