#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// An on-screen steering wheel: the player grabs it and turns it round its
// centre; let go, it springs back to straight ahead. Its turn, out of
// maximumAngle either way, is the steer input. While nobody holds it, it
// follows the steer input from the keys or a pad, so it always shows the turn. The object's transform turns
// with it so a renderer draws the wheel turned. Needs a RectTransform and a
// raycast-target graphic on its object.
class SteeringWheelControl : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IDragHandler,
                             public IEndDragHandler {
 public:
  const char* KindName() const override { return "SteeringWheelControl"; }

  float maximumAngle = 270.f;  // degrees of wheel turn for full lock each way
  float returnSpeed = 540.f;   // degrees per second back to straight when let go, or following other input

  float angle() const { return angle_; }  // degrees, positive clockwise (steering right)
  bool isHeld() const { return held_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

 private:
  // Angle of a screen point about the wheel's centre, radians counter-clockwise;
  // none too close to the centre to tell.
  std::optional<float> PointerAngle(glm::vec2 screen) const;
  void Turn(float degrees);
  void Show();
  void Write();

  float angle_ = 0.f;
  bool held_ = false;
  bool returning_ = false;  // let go: springing back, and writing the input as it goes
  int pointerId_ = 0;
  std::optional<float> lastPointerAngle_;
};

}  // namespace engine
