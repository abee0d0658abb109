#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // outward normal of the face the ray entered
  float distance = 0.f;
};

// Queries on the physics world of the current engine, against the colliders'
// world axis-aligned boxes (so a rotated box answers for its whole AABB).
// Triggers are left out unless asked for, so a ray looking for the road
// ahead is not stopped by a trigger zone.
struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  // The nearest collider the ray enters within maxDistance; colliders around
  // the origin are not hit. Equal distances go to the lower instance id.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  // Colliders whose boxes touch the box around the oriented query box, by
  // instance id.
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
};

}  // namespace engine
