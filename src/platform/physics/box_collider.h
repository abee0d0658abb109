#pragma once

#include "platform/core/observed_field.h"
#include "platform/physics/collider.h"

#include <glm/glm.hpp>

namespace engine {

// A box in its object's local space: centre and full size, before the
// object's rotation and scale.
class BoxCollider : public Collider {
 private:
  void Resized() { ShapeFieldChanged(); }

 public:
  ObservedValue<glm::vec3, BoxCollider, &BoxCollider::Resized> center{*this, glm::vec3(0.f)};
  ObservedValue<glm::vec3, BoxCollider, &BoxCollider::Resized> size{*this, glm::vec3(1.f)};

  // The world axis-aligned box around the rotated, scaled box.
  Bounds bounds() const override;

  const char* KindName() const override { return "BoxCollider"; }
};

}  // namespace engine
