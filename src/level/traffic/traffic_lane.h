#pragma once

// The road as traffic reads it: the level's centre line, sampled, with a
// distance along it and a side offset from it. Everything on the road (cars,
// the bus, people crossing, stop lines) is placed by (distance, side), so two
// things meet when their distance and side ranges overlap. Cars of one
// direction drive at +laneOffset (their right), the other direction at
// -laneOffset, along the same centre line.

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace game {

class TrafficLane {
 public:
  struct Point {
    glm::vec3 position{0.f};
    float distance = 0.f;
    float curvature = 0.f;  // 1/m
  };
  // A place on the road: `distance` along the centre line, `side` to its
  // right (negative: left), and the centre line's direction there.
  struct Frame {
    glm::vec3 position{0.f};
    glm::vec3 along{0.f, 0.f, 1.f};
    glm::vec3 right{1.f, 0.f, 0.f};
  };

  TrafficLane() = default;
  explicit TrafficLane(std::vector<Point> points);

  bool empty() const { return points_.size() < 2; }
  float length() const { return points_.empty() ? 0.f : points_.back().distance; }

  // The centre line's point at `distance` (clamped to the road), moved `side` to the right.
  Frame At(float distance, float side = 0.f) const;
  // The same, starting the search at segment `hint` and leaving there the
  // segment found: what moves along the road finds its place in a step or two.
  Frame At(float distance, float side, std::size_t& hint) const;
  // The highest curvature between two distances (either order).
  float MaxCurvature(float from, float to) const;
  float MaxCurvature(float from, float to, std::size_t& hint) const;
  // Where `point` lies: its distance and side, searched near `hint` (a
  // distance it was at recently, within about 10 m) so a frame costs a few
  // samples, not the road.
  glm::vec2 Locate(const glm::vec3& point, float hint) const;
  // The same over the whole road, for a first look.
  glm::vec2 LocateAnywhere(const glm::vec3& point) const;

 private:
  std::size_t IndexAt(float distance) const;
  std::size_t IndexNear(float distance, std::size_t hint) const;
  Frame FrameIn(std::size_t segment, float distance, float side) const;
  // The squared ground distance from `point` to segment `segment`.
  float Miss(const glm::vec3& point, std::size_t segment) const;
  // (distance, side) of `point` against segment `segment`.
  glm::vec2 Project(const glm::vec3& point, std::size_t segment) const;
  glm::vec2 Search(const glm::vec3& point, std::size_t from, std::size_t to, float fallback) const;

  std::vector<Point> points_;
};

}  // namespace game
