/*
 * Eases scale and position towards sine targets and turns the rotation at a steady rate. Update
 * reads the clock once and hands it to the enabled motions. The bob writes y and the sway x, each
 * on a freshly read position, so the two can run together.
 */
#include "menus/scale_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The anchored position on a canvas, the local position elsewhere.
glm::vec2 Position(engine::GameObject& o) {
  if (auto* rect = o.GetComponent<engine::RectTransform>()) return rect->anchoredPosition;
  return glm::vec2(o.transform().localPosition);
}

void SetPosition(engine::GameObject& o, glm::vec2 p) {
  if (auto* rect = o.GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = p;
    return;
  }
  const glm::vec3 local = o.transform().localPosition;
  o.transform().localPosition = glm::vec3(p.x, p.y, local.z);
}

// The clamp stops a long frame from overshooting: at rate 10, 0.05 s covers half the distance and
// 0.1 s or more all of it.
float Factor(float d, float rate) { return std::clamp(d * rate, 0.f, 1.f); }

}  // namespace

void scale_animation::Update() {
  const float t = engine::Time::unscaledTime();
  const float d = engine::Time::unscaledDeltaTime();
  if (animate_scale) Scale(t, d);
  if (animate_updown) UpDown(t, d);
  if (animate_horizontal) Horizontal(t, d);
  if (rotation) Rotate(d);
}

void scale_animation::Scale(float t, float d) {
  if (scale_size == 0.f) return;  // no pulse size to divide by
  // With scale_size 10 the target swings between 1 and 1.1.
  const float target = std::abs(std::sin(t * scale_speed)) / scale_size + 1.f;
  glm::vec3& scale = transform().localScale;
  scale = glm::mix(scale, glm::vec3(target), Factor(d, 10.f));
}

void scale_animation::UpDown(float t, float d) {
  glm::vec2 p = Position(gameObject());
  // Measured from 0, not from where the object was placed; length 10 gives 0 to 10, never below.
  const float target = std::abs(updown_length * std::sin(t * updown_speed));
  p.y = glm::mix(p.y, target, Factor(d, 10.f));
  SetPosition(gameObject(), p);
}

void scale_animation::Horizontal(float t, float d) {
  glm::vec2 p = Position(gameObject());
  const float target = h_length * std::sin(t * h_speed);
  p.x = glm::mix(p.x, target, Factor(d, 20.f));
  SetPosition(gameObject(), p);
}

void scale_animation::Rotate(float d) {
  const glm::vec3 axis{x, y, z};
  const float length = glm::length(axis);
  if (!(length > 0.f) || !std::isfinite(length)) return;  // no axis to spin about
  glm::quat& r = transform().localRotation;
  // Multiplying on the right spins about the object's own axis; normalizing keeps rounding errors
  // from building up.
  r = glm::normalize(r * glm::angleAxis(glm::radians(speed * d), axis / length));
}

}  // namespace game
