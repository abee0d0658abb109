/*
 * Computes a box collider's world bounds from its transform.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::quat rotation = t.rotation();
  // The centre is scaled before it is rotated, since scale acts along local axes.
  return Bounds::AroundOrientedBox(t.position() + rotation * (scale * center), scale * size * 0.5f, rotation);
}

}  // namespace engine
