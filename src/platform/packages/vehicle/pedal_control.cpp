/*
 * Turns a finger held on an on-screen pedal into full throttle or brake, and darkens the pedal's
 * image while that input is on. A press claims the pedal for one pointer and writes 1 to the
 * player driver; that pointer's lift, or a disable, writes 0. Update only reads the driver, so
 * input from a key or pad shows on the pedal too.
 */
#include "platform/packages/vehicle/pedal_control.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

void PedalControl::OnPointerDown(PointerEventData& data) {
  if (pressed_ || !CanvasGroup::EffectiveInteractable(gameObject())) return;
  pressed_ = true;
  pointerId_ = data.pointerId;
  Write(1.f);
  onPressed.Invoke();
}

void PedalControl::OnPointerUp(PointerEventData& data) {
  // Another finger's lift is ignored, since only the pointer that pressed may let the pedal go.
  if (!pressed_ || data.pointerId != pointerId_) return;
  pressed_ = false;
  Write(0.f);
  onReleased.Invoke();
}

void PedalControl::Awake() {
  image_ = gameObject().GetComponent<Image>();
  if (image_) upColor_ = image_->color;
}

void PedalControl::Update() {
  const PlayerDriver* d = pressed_ ? nullptr : DrivingControls::DriverFor(gameObject());
  const float value = d ? (pedal == Pedal::Brake ? d->input().brake : d->input().throttle) : 0.f;
  ShowDown(pressed_ || value > 0.f);
}

void PedalControl::ShowDown(bool down) {
  if (down == shownDown_ || !image_) return;
  shownDown_ = down;
  image_->color = down ? glm::vec4(glm::vec3(upColor_) * pressedShade, upColor_.a) : upColor_;
}

void PedalControl::OnDisable() {
  ShowDown(false);
  if (!pressed_) return;
  pressed_ = false;
  Write(0.f);
}

void PedalControl::Write(float value) {
  PlayerDriver* d = DrivingControls::DriverFor(gameObject());
  if (!d) return;
  if (pedal == Pedal::Brake)
    d->SetBrake(value);
  else
    d->SetThrottle(value);
}

}  // namespace engine
