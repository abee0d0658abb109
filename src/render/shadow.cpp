#include "render/shadow.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void Shadow::Start() { gameObject().SetParent(nullptr, true); }

void Shadow::Update() {
  if (!target) return;
  const engine::Transform& followed = target->transform();
  transform().SetPosition(followed.position() + offset);
  const glm::quat r = followed.rotation();
  // Keeping y and w alone leaves the turn about the vertical axis; a target
  // upside down about a level axis has none, and the shadow keeps its own.
  const glm::quat yaw(r.w, 0.f, r.y, 0.f);
  const float length = glm::length(yaw);
  if (length > 1e-6f) transform().SetRotation(yaw / length);
}

}  // namespace game
