/*
 * Works out from the wheel's angle whether a peg touches the pin and tells the pin only when that
 * changes.
 */
#include "menus/spin_peg_contacts.h"

#include "menus/spin_pin.h"
#include "platform/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

void SpinPegContacts::LateUpdate() {
  engine::GameObject* w = wheel.get();
  SpinPin* p = pin.get();
  if (!w || !p || pegCount <= 0) return;
  const glm::quat q = w->transform().localRotation;
  const float angle = glm::degrees(2.f * std::atan2(q.z, q.w)) - pegOffset;
  const float spacing = 360.f / static_cast<float>(pegCount);
  float fromPeg = std::fmod(angle, spacing);
  if (fromPeg < 0.f) fromPeg += spacing;
  // Distance to the nearer peg: with 8 pegs, -3° wraps to 42°, and min(42, 45 - 42) = 3° counts as
  // touching.
  fromPeg = std::fmin(fromPeg, spacing - fromPeg);
  const bool touching = (rim && rim->enabled()) || fromPeg < pegHalfWidth;
  if (touching == touching_) return;
  touching_ = touching;
  if (touching) {
    p->OnCollisionEnter2D();
    // The tilt holds because the pin doesn't swing back while colliding is set.
    p->transform().SetRotation(glm::angleAxis(glm::radians(-pinTilt), glm::vec3(0.f, 0.f, 1.f)));
  } else {
    p->OnCollisionExit2D();
  }
}

}  // namespace game
