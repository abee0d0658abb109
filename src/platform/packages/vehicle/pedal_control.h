#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_handlers.h"

#include <glm/glm.hpp>

namespace engine {

class Image;

enum class Pedal { Throttle, Brake };

// A press-and-hold pedal: pressed, its input is full; lifted, none. Its
// image darkens while the pedal is down, by a finger or by any other input.
// onPressed and onReleased tell the game about the player's foot. Hiding
// the controls while the pedal is held lets the pedal go without
// onReleased: the player did not lift the foot, the game took the controls.
class PedalControl : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  const char* KindName() const override { return "PedalControl"; }

  Pedal pedal = Pedal::Throttle;
  float pressedShade = 0.55f;  // the image's colour times this while down
  Signal<> onPressed;
  Signal<> onReleased;

  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Write(float value);
  void ShowDown(bool down);

  bool pressed_ = false;
  int pointerId_ = 0;
  Ref<Image> image_;
  glm::vec4 upColor_{1.f};
  bool shownDown_ = false;
};

}  // namespace engine
