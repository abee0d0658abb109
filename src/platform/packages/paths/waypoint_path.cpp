/*
 * Turns a waypoint list into world positions and answers questions about points, lengths and
 * directions along it. Every query builds a fresh list through WorldPoints and nothing is cached,
 * so results follow moving objects at the cost of a new vector per call. The two distance queries
 * share FindSegment, which turns a distance into a segment and an offset.
 */
#include "platform/packages/paths/waypoint_path.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Index of the segment holding `distance` and the distance left into it.
struct SegmentAt {
  std::size_t index = 0;
  float into = 0.f;
};

// Walks the segments, subtracting each length from the distance. For segments of 3 m and 4 m, a
// distance of 5 gives index 1 with 2 m into it. The last segment takes any overshoot, so 9 gives
// index 1 with 4 m. Zero, negative and non-finite distances give the start of the path.
SegmentAt FindSegment(const std::vector<glm::vec3>& points, float distance) {
  SegmentAt at;
  if (!std::isfinite(distance) || distance <= 0.f) return at;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const float len = glm::length(points[i + 1] - points[i]);
    if (distance <= len || i + 2 == points.size()) {
      at.index = i;
      at.into = std::min(distance, len);
      return at;
    }
    distance -= len;
  }
  return at;
}

}  // namespace

std::vector<glm::vec3> WaypointPath::WorldPoints() const {
  std::vector<glm::vec3> out;
  // A list with entries is used even if all its objects are gone; the result is then empty and
  // does not fall through to the other sources.
  if (!waypoints.empty()) {
    out.reserve(waypoints.size());
    // A skipped object shifts the indices of those after it, so an index counts live waypoints,
    // not entries of the list.
    for (const Ref<GameObject>& w : waypoints)
      if (GameObject* o = w.get(); o && !o->IsPendingDestroy()) out.push_back(o->transform().position());
    return out;
  }
  if (!localPoints.empty()) {
    out.reserve(localPoints.size());
    for (const glm::vec3& p : localPoints) out.push_back(transform().TransformPoint(p));
    return out;
  }
  out.reserve(gameObject().childCount());
  for (const auto& child : gameObject().children())
    if (!child->IsPendingDestroy()) out.push_back(child->transform().position());
  return out;
}

std::size_t WaypointPath::Count() const { return WorldPoints().size(); }

glm::vec3 WaypointPath::Waypoint(std::size_t index) const {
  const std::vector<glm::vec3> points = WorldPoints();
  if (points.empty()) {
    Log::Warning("WaypointPath '" + gameObject().name + "' has no waypoints; add child objects or set its points");
    return transform().position();
  }
  if (index >= points.size()) {
    Log::Warning("WaypointPath '" + gameObject().name + "': waypoint " + std::to_string(index) + " out of range (" +
                 std::to_string(points.size()) + " waypoints); using the last");
    return points.back();
  }
  return points[index];
}

float WaypointPath::Length() const {
  const std::vector<glm::vec3> points = WorldPoints();
  float total = 0.f;
  // Writing `i + 1 < size` instead of `i < size - 1` matters for an empty path, where the unsigned
  // subtraction would wrap around. Fewer than two points give length 0.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::length(points[i + 1] - points[i]);
  return total;
}

glm::vec3 WaypointPath::PointAtDistance(float distance) const {
  const std::vector<glm::vec3> points = WorldPoints();
  if (points.empty()) return transform().position();
  if (points.size() == 1) return points.front();
  const SegmentAt at = FindSegment(points, distance);
  const glm::vec3 a = points[at.index];
  const glm::vec3 d = points[at.index + 1] - a;
  const float len = glm::length(d);
  // A segment of almost no length returns its start, which avoids dividing by zero.
  return len > 1e-6f ? a + d * (at.into / len) : a;
}

glm::vec3 WaypointPath::DirectionAtDistance(float distance) const {
  const std::vector<glm::vec3> points = WorldPoints();
  if (points.size() >= 2) {
    const SegmentAt at = FindSegment(points, distance);
    // A zero-length segment borrows the direction of the next one that has length.
    for (std::size_t i = at.index; i + 1 < points.size(); ++i) {
      const glm::vec3 d = points[i + 1] - points[i];
      if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
    }
  }
  // Reached with fewer than two points, or when no segment from the found one onward has any
  // length.
  return transform().forward();
}

}  // namespace engine
