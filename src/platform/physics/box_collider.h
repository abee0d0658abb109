#pragma once

#include "platform/physics/collider.h"

#include <glm/glm.hpp>

namespace engine {

// A box in its object's local space: centre and full size, before the
// object's rotation and scale.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  // The world axis-aligned box around the rotated, scaled box.
  Bounds bounds() const override;

  const char* KindName() const override { return "BoxCollider"; }
};

}  // namespace engine
