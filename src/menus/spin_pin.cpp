/*
 * Holds the pin at its starting position and eases it upright while no contact is flagged.
 */
#include "menus/spin_pin.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void SpinPin::Awake() { pinPos = transform().position(); }

void SpinPin::Update() {
  engine::Transform& t = transform();
  t.SetPosition(pinPos);
  // A 0.02 s frame covers 4% of the remaining tilt.
  if (!colliding) t.SetRotation(glm::slerp(t.rotation(), glm::quat(1.f, 0.f, 0.f, 0.f), 2.f * engine::Time::deltaTime()));
}

void SpinPin::OnCollisionEnter2D() { colliding = true; }

void SpinPin::OnCollisionExit2D() { colliding = false; }

}  // namespace game
