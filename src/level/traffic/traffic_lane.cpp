/*
 * Turns a distance and side into a place on a sampled road, and a world point back into a distance
 * and side. At picks one segment with IndexAt or IndexNear and FrameIn blends within it; Locate
 * and LocateAnywhere choose a range of segments, from which Search takes the one with the smallest
 * Miss and hands it to Project. The lookups return early for fewer than two points, because the
 * private helpers count on a segment being there. Points must come in order of rising distance,
 * since IndexAt is a binary search.
 */
#include "level/traffic/traffic_lane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
constexpr std::size_t kSearchReach = 6;  // samples either side of the hint
}

TrafficLane::TrafficLane(std::vector<Point> points) : points_(std::move(points)) {}

std::size_t TrafficLane::IndexAt(float distance) const {
  // The segment [i, i + 1] holding the distance.
  auto it = std::upper_bound(points_.begin(), points_.end(), distance,
                             [](float d, const Point& p) { return d < p.distance; });
  // With points at 0, 10 and 20, distance 10 gives segment 1 and -5 gives 0; 25 lands on the last
  // point, which the next line pulls back to segment 1.
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - points_.begin() - 1, 0));
  return std::min(i, points_.size() - 2);
}

std::size_t TrafficLane::IndexNear(float distance, std::size_t i) const {
  if (i + 1 >= points_.size()) return IndexAt(distance);
  // After four moves the hint counts as stale and the binary search decides.
  for (int steps = 0; steps < 4; ++steps) {
    if (distance < points_[i].distance && i > 0)
      --i;
    else if (distance >= points_[i + 1].distance && i + 2 < points_.size())
      ++i;
    else
      return i;
  }
  return IndexAt(distance);
}

TrafficLane::Frame TrafficLane::FrameIn(std::size_t i, float distance, float side) const {
  Frame f;
  const Point& a = points_[i];
  const Point& b = points_[i + 1];
  const float span = std::max(b.distance - a.distance, 1e-4f);
  const float t = std::clamp((distance - a.distance) / span, 0.f, 1.f);
  const glm::vec3 d = b.position - a.position;
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // Points with no ground distance between them keep the default +z direction, which avoids
  // dividing by zero.
  if (len > 1e-5f) f.along = glm::vec3(d.x, 0.f, d.z) / len;
  f.right = glm::vec3(f.along.z, 0.f, -f.along.x);
  f.position = a.position + d * t + f.right * side;
  return f;
}

TrafficLane::Frame TrafficLane::At(float distance, float side) const {
  if (empty()) return {};
  return FrameIn(IndexAt(distance), distance, side);
}

TrafficLane::Frame TrafficLane::At(float distance, float side, std::size_t& hint) const {
  if (empty()) return {};
  hint = IndexNear(distance, hint);
  return FrameIn(hint, distance, side);
}

float TrafficLane::MaxCurvature(float from, float to) const {
  std::size_t hint = 0;
  if (!empty()) hint = IndexAt(std::min(from, to));
  return MaxCurvature(from, to, hint);
}

float TrafficLane::MaxCurvature(float from, float to, std::size_t& hint) const {
  if (empty()) return 0.f;
  if (from > to) std::swap(from, to);
  hint = IndexNear(from, hint);
  float most = 0.f;
  // Begins with the sample at or before the lower distance: with samples every 2 m, 3 to 5 reads
  // those at 2 and 4.
  for (std::size_t i = hint; i < points_.size() && points_[i].distance <= to + 1e-3f; ++i)
    most = std::max(most, points_[i].curvature);
  return most;
}

float TrafficLane::Miss(const glm::vec3& point, std::size_t i) const {
  const Point& a = points_[i];
  const Point& b = points_[i + 1];
  const glm::vec2 ab(b.position.x - a.position.x, b.position.z - a.position.z);
  const glm::vec2 ap(point.x - a.position.x, point.z - a.position.z);
  const float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.f, 1.f);
  const glm::vec2 off = ap - ab * t;
  return glm::dot(off, off);
}

glm::vec2 TrafficLane::Project(const glm::vec3& point, std::size_t i) const {
  const Point& a = points_[i];
  const Point& b = points_[i + 1];
  const glm::vec2 ab(b.position.x - a.position.x, b.position.z - a.position.z);
  const glm::vec2 ap(point.x - a.position.x, point.z - a.position.z);
  const float len2 = std::max(glm::dot(ab, ab), 1e-8f);
  const float along = glm::dot(ap, ab) / len2;
  const float len = std::sqrt(len2);
  const glm::vec2 right(ab.y / len, -ab.x / len);
  // Past either end of the road the distance runs on along the end segment.
  const bool runsOn = (i == 0 && along < 0.f) || (i + 2 == points_.size() && along > 1.f);
  // If the first segment runs from 0 to 10, a point 5 m before it has along -0.5 and gets distance
  // -5; at inner joints the clamp stops it.
  const float d = (runsOn ? along : std::clamp(along, 0.f, 1.f)) * (b.distance - a.distance);
  return {a.distance + d, glm::dot(ap, right)};
}

glm::vec2 TrafficLane::Search(const glm::vec3& point, std::size_t from, std::size_t to, float fallback) const {
  if (from > to) return {fallback, 0.f};
  std::size_t best = from;
  float bestGap = std::numeric_limits<float>::max();
  for (std::size_t i = from; i <= to; ++i) {
    const float gap = Miss(point, i);
    // Strictly less, so on a tie the earlier segment wins.
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  return Project(point, best);
}

glm::vec2 TrafficLane::Locate(const glm::vec3& point, float hint) const {
  if (empty()) return {0.f, 0.f};
  const std::size_t centre = IndexAt(hint);
  // Compared before subtracting because the index is unsigned and would wrap below zero; on a long
  // road, centre 10 searches segments 4 to 16.
  const std::size_t from = centre > kSearchReach ? centre - kSearchReach : 0;
  return Search(point, from, std::min(centre + kSearchReach, points_.size() - 2), hint);
}

glm::vec2 TrafficLane::LocateAnywhere(const glm::vec3& point) const {
  if (empty()) return {0.f, 0.f};
  return Search(point, 0, points_.size() - 2, 0.f);
}

}  // namespace game
