#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

// A press-and-hold steering button: while held it steers fully its way.
// Left and right buttons under one parent add up, so holding both steers
// straight and lifting one leaves the other's steer.
class SteerButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  const char* KindName() const override { return "SteerButton"; }

  float direction = 1.f;  // -1 left, 1 right

  bool isHeld() const { return held_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Write();

  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace engine
