#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// An ordered list of waypoints, read live each time it is asked, so a path
// carried by a moving object (a walkway on a vehicle) moves with it.
// Where the points come from, first that is set:
//   waypoints    objects, in order (destroyed ones are skipped)
//   localPoints  positions in this object's space
//   neither      the children of this object, in order
// Distances run along the straight segments between the points.
class WaypointPath : public Component {
 public:
  const char* KindName() const override { return "WaypointPath"; }

  std::vector<Ref<GameObject>> waypoints;
  std::vector<glm::vec3> localPoints;

  std::size_t Count() const;
  // World position of waypoint `index`; out of range is logged and clamped
  // (an empty path gives its own position).
  glm::vec3 Waypoint(std::size_t index) const;
  std::vector<glm::vec3> WorldPoints() const;

  float Length() const;
  // The point `distance` metres along the path, clamped to its ends.
  glm::vec3 PointAtDistance(float distance) const;
  // Unit direction of the segment at `distance`; +Z of this object when the
  // path has no length.
  glm::vec3 DirectionAtDistance(float distance) const;
};

}  // namespace engine
