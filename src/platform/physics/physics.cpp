/*
 * Forwards static queries to the current engine's PhysicsWorld; without a world a ray misses and
 * an overlap is empty.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // On false, hit keeps what the caller had in it.
  return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, std::uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  // The turned box is widened to its AABB, so a collider near a corner can be returned without
  // touching it.
  return world->OverlapBox(Bounds::AroundOrientedBox(center, halfExtents, orientation), layerMask, hitTriggers);
}

}  // namespace engine
