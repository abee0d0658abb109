/*
 * Turns a finger's circling about the wheel's centre into a steer value from -1 to 1. Each drag
 * adds its change of angle through Turn, which clamps the total, shows it and writes it to the
 * player driver. After the lift, Update runs the wheel back to zero through the same Turn; from
 * then on it only follows the steer the driver holds.
 */
#include "platform/packages/vehicle/steering_wheel_control.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Within this share of the wheel's radius the pointer's angle is too jumpy to use.
constexpr float kDeadCentre = 0.1f;
}  // namespace

std::optional<float> SteeringWheelControl::PointerAngle(glm::vec2 screen) const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) return std::nullopt;
  const UiRect rect = rt->WorldRect();
  const glm::vec2 centre = canvas->CanvasToScreen(rect.center());
  const float radius = canvas->scaleFactor() * 0.5f * std::min(rect.width(), rect.height());
  const glm::vec2 d = screen - centre;
  // Written as a negated test so that a NaN distance is refused as well. With a radius of 200
  // pixels, a point within 20 of the centre has no angle.
  if (!(glm::length(d) > kDeadCentre * radius)) return std::nullopt;
  return std::atan2(d.y, d.x);
}

void SteeringWheelControl::OnPointerDown(PointerEventData& data) {
  if (held_ || !CanvasGroup::EffectiveInteractable(gameObject())) return;
  held_ = true;
  returning_ = false;
  pointerId_ = data.pointerId;
  lastPointerAngle_ = PointerAngle(data.position);
}

void SteeringWheelControl::OnDrag(PointerEventData& data) {
  if (!held_ || data.pointerId != pointerId_) return;
  const std::optional<float> now = PointerAngle(data.position);
  // The remainder takes the short way across the seam: from 179 to -179 degrees is +2, not -358,
  // so the wheel turns by -2.
  if (now && lastPointerAngle_) {
    // Screen angles grow counter-clockwise; the wheel's turn grows clockwise.
    const float step = std::remainder(*now - *lastPointerAngle_, glm::two_pi<float>());
    Turn(-glm::degrees(step));
  }
  // A finger crossing the dead centre keeps the last good angle, and the next step is measured
  // from there.
  if (now) lastPointerAngle_ = now;
}

void SteeringWheelControl::OnPointerUp(PointerEventData& data) {
  // When both a lift and an end of drag arrive, the second finds held_ false and does nothing.
  if (!held_ || data.pointerId != pointerId_) return;
  held_ = false;
  returning_ = true;
}

void SteeringWheelControl::OnEndDrag(PointerEventData& data) { OnPointerUp(data); }

void SteeringWheelControl::Update() {
  if (held_) return;
  const float limit = maximumAngle > 1.f ? maximumAngle : 270.f;
  const float step = std::max(returnSpeed, 0.f) * Time::unscaledDeltaTime();
  if (returning_) {
    // The last step lands exactly on zero: at 540 degrees per second and a 0.02 s frame the step
    // is 10.8, so a wheel at 8 goes straight to 0.
    Turn(std::abs(angle_) <= step ? -angle_ : (angle_ > 0.f ? -step : step));
    returning_ = angle_ != 0.f;
    return;
  }
  // Another input steers: the wheel turns towards its steer without writing it.
  const PlayerDriver* d = DrivingControls::DriverFor(gameObject());
  const float target = d ? std::clamp(d->input().steer, -1.f, 1.f) * limit : 0.f;
  if (target == angle_) return;
  angle_ = std::abs(target - angle_) <= step ? target : angle_ + (target > angle_ ? step : -step);
  Show();
}

void SteeringWheelControl::OnDisable() {
  held_ = false;
  returning_ = false;
  lastPointerAngle_.reset();
  // The driver holds its last steer, so a wheel hidden in mid-turn must write 0 or the vehicle
  // would go on turning.
  if (angle_ != 0.f) Turn(-angle_);
}

void SteeringWheelControl::Turn(float degrees) {
  const float limit = maximumAngle > 1.f ? maximumAngle : 270.f;
  angle_ = std::clamp(angle_ + degrees, -limit, limit);
  if (std::abs(angle_) < 1e-3f) angle_ = 0.f;
  Show();
  Write();
}

void SteeringWheelControl::Show() {
  // A positive rotation about z is counter-clockwise, while angle_ grows clockwise.
  transform().localRotation = glm::angleAxis(glm::radians(-angle_), glm::vec3(0.f, 0.f, 1.f));
}

void SteeringWheelControl::Write() {
  const float limit = maximumAngle > 1.f ? maximumAngle : 270.f;
  if (PlayerDriver* d = DrivingControls::DriverFor(gameObject())) d->SetSteer(angle_ / limit);
}

}  // namespace engine
