#pragma once

#include "platform/physics/bounds.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace scenes {

// The road of a level on the ground plane: corners (x, z) joined by straight
// segments along the world axes, each corner rounded by a turn of
// `turnRadius`. A straight stretch is the part of a segment that no turn
// takes, which is where stop zones go: there the road is axis-aligned, so a
// zone's world box fits the road exactly.
class LevelRoute {
 public:
  std::vector<glm::vec2> corners;  // x, z
  float width = 10.f;              // m, kerb to kerb
  float turnRadius = 14.f;         // m, of the centre line through a corner

  // Empty when the corners make a road: at least two, each segment along an
  // axis, each turn a right angle, and every segment long enough for its turns.
  std::string Problem() const;

  std::size_t SegmentCount() const { return corners.size() < 2 ? 0 : corners.size() - 1; }
  // Unit direction of segment i on the ground, as (x, 0, z).
  glm::vec3 Direction(std::size_t segment) const;
  float SegmentLength(std::size_t segment) const;
  // Distances from the segment's start where its straight stretch begins and ends.
  float StraightBegin(std::size_t segment) const;
  float StraightEnd(std::size_t segment) const;

  // The segment whose straight stretch holds the box's ground footprint inside
  // the road; nullopt when there is none.
  std::optional<std::size_t> StraightHolding(const engine::Bounds& box) const;
  // Whether a ground point lies on the road (a segment's rectangle, corners included).
  bool OnRoad(const glm::vec3& point, float inset = 0.f) const;
  // Whether a box of this size centred at `position` and turned along segment
  // `segment` lies inside that segment's straight stretch.
  bool FootprintOnStraight(std::size_t segment, const glm::vec3& position, glm::vec2 size) const;

  // The centre line as points about `spacing` metres apart, turns sampled as
  // arcs, with the distance of each from the start.
  struct Sample {
    glm::vec3 position{0.f};
    float distance = 0.f;
    float curvature = 0.f;  // 1/m; 0 on straights
  };
  std::vector<Sample> CentreLine(float spacing = 2.f) const;
  float Length() const;
  // Distance along the centre line of the point nearest to `point`.
  float DistanceOf(const glm::vec3& point) const;

  // Where segment `segment`'s ground rectangle (with the turn squares at its
  // ends) lies, as a box of height `height` standing on the ground.
  engine::Bounds SegmentBox(std::size_t segment, float height = 0.f) const;
  // The square of road over turn `corner` (1 to corner count - 2): from the
  // outer edges to the centre of the bend.
  engine::Bounds TurnPad(std::size_t corner) const;
};

// A heading in degrees about the vertical (0 along +Z, 90 along +X) as a unit vector.
glm::vec3 HeadingDirection(float degrees);
float DirectionHeading(const glm::vec3& direction);

}  // namespace scenes
