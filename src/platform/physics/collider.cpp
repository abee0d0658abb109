#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // The engine unregisters through OnDisable before it frees a component;
  // this is the safety net for a collider freed some other way.
  if (world_) world_->Forget(*this);
}

void Collider::ResolveBody() { body_ = gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::ShapeChanged() {
  if (world_) world_->Queue(*this);
}

// A collider moving with a body has its box taken every step anyway; only a
// new parent can change which body that is.
void Collider::OnTransformChanged(bool reparented) {
  if (reparented) ResolveBody();
  if (world_ && (reparented || !onBody_)) world_->Queue(*this);
}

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
