/*
 * Gathers pushes for the next fixed step and ties a body's membership in the physics world to its
 * being enabled. Every change of that membership is followed by a walk over the colliders at and
 * below the object, so the step finds them already matched to their body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

#include <algorithm>

namespace engine {

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  const float m = std::max(mass, 1e-7f);
  // With mass 2, a Force of 10 adds 5 to the acceleration, while an Acceleration of 10 adds all
  // 10.
  switch (mode) {
    case ForceMode::Force: acceleration_ += force / m; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force / m; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
  // Two opposite pushes sum to zero yet still count as a push.
  if (force != glm::vec3(0.f)) pushed_ = true;
}

// A body coming or going changes which colliders move with it: they are told
// here, never looked up during a step.
void Rigidbody::RefreshColliders() {
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) {
    c->ResolveBody();
    if (c->world_) c->world_->Queue(*c);
  }
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
  RefreshColliders();
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
  RefreshColliders();
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Unregister(*this);
  RefreshColliders();
}

}  // namespace engine
