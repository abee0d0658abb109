/*
 * Computes a point on the curves each frame, eases towards it, and only then turns to the target
 * from the new position.
 */
#include "menus/camera_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

#include <glm/glm.hpp>

#include <cmath>

namespace game {

void CameraAnimation::Update() {
  const float t = engine::Time::unscaledTime();
  const float phase = t * speed;
  const glm::vec3 wanted{xAmplitude * std::sin(phase), yAmplitude * std::cos(phase),
                         std::fabs(zAmplitude * std::sin(phase))};
  engine::Transform& self = transform();
  // A 0.02 s frame covers 2% of the gap, so the camera trails the point; the clamp stops a long
  // frame from overshooting.
  self.localPosition = glm::mix(self.localPosition, wanted, glm::clamp(engine::Time::unscaledDeltaTime(), 0.f, 1.f));
  if (engine::GameObject* target = lookatTarget.get()) self.LookAt(target->transform().position());
}

}  // namespace game
