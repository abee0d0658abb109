#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/observed_field.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/physics/near_statics.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape the physics world knows about while it is enabled on an active
// object. A trigger reports overlaps as OnTriggerEnter/Stay/Exit instead of
// blocking; a solid one blocks moving bodies. The collider moves with the
// Rigidbody on its object or on the nearest parent that has one; without one
// it is static, and the world keeps its box until its transform (or an
// ancestor's) or its shape changes.
class Collider : public Component, private TransformWatcher {
 private:
  void ShapeChanged();

 public:
  Collider();
  ~Collider() override;

  ObservedFlag<Collider, &Collider::ShapeChanged> isTrigger{*this, false};
  // The layers (bits by GameObject::layer) whose colliders this one has
  // trigger events with; both sides of a pair must see each other's layer.
  std::uint32_t collisionMask = 0xffffffffu;

  // The world axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  // The nearest Rigidbody on its object or above, found when the collider is
  // enabled, moved to another parent, or a body above it comes or goes.
  Rigidbody* attachedRigidbody() const { return body_.get(); }

  // Registration with the physics world; final so a shape cannot forget it.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  const char* KindName() const override { return "Collider"; }

 protected:
  // A shape's own fields call this when they change.
  void ShapeFieldChanged() { ShapeChanged(); }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  void OnTransformChanged(bool reparented) override;
  void ResolveBody();

  PhysicsWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  Ref<Rigidbody> body_;
  // The world's bookkeeping: its slot among the statics (-1 when not there),
  // whether it is among the colliders that move with a body, and whether it
  // waits to be looked at again.
  int staticSlot_ = -1;
  bool onBody_ = false;
  NearStatics nearZones_;   // on a body: the static triggers around it
  NearStatics nearSolids_;  // on a body and a trigger: the static solids around it
  bool queued_ = false;
};

}  // namespace engine
