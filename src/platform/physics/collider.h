#pragma once

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

#include <cstddef>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape the physics world knows about while it is enabled on an active
// object. A trigger reports overlaps as OnTriggerEnter/Stay/Exit instead of
// blocking; a solid one blocks moving bodies. The collider moves with the
// Rigidbody on its object or on the nearest parent that has one; without one
// it is static.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The world axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  Rigidbody* attachedRigidbody() const;

  // Registration with the physics world; final so a shape cannot forget it.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  const char* KindName() const override { return "Collider"; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
};

}  // namespace engine
