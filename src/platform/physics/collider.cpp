#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // The engine unregisters through OnDisable before it frees a component;
  // this is the safety net for a collider freed some other way.
  if (world_) world_->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
