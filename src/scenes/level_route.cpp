/*
 * Works out a level's road as geometry: checks that the corners form a road, answers whether
 * points and boxes lie on it, and turns it into a centre line measured in metres. Corners hold (x,
 * z) pairs, which Ground lifts to height 0, and nearly everything else builds on Direction and the
 * straight stretch from StraightBegin to StraightEnd. The queries index corners without checking
 * the road first, so Problem should have returned an empty string before they are relied on.
 * Nothing is cached, so a changed corner, width or radius takes effect at the next call.
 */
#include "scenes/level_route.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace scenes {

namespace {

constexpr float kMinSegment = 1.f;   // m
constexpr float kEndOverrun = 2.f;   // m of road past the first and last corner
// Lets a box exactly as wide as the road, or ending exactly where a turn begins, still count as
// inside after float rounding.
constexpr float kOnRoadSlack = 1e-3f;

glm::vec3 Ground(glm::vec2 p) { return {p.x, 0.f, p.y}; }

}  // namespace

glm::vec3 HeadingDirection(float degrees) {
  const float r = glm::radians(degrees);
  return {std::sin(r), 0.f, std::cos(r)};
}

// Inverse of HeadingDirection, with x as the first argument because 0 degrees points along +Z: (1,
// 0, 0) gives 90. Results run from -180 to 180, so a heading of 270 comes back as -90.
float DirectionHeading(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Returns the first problem found. The tests build on each other: the turn radius is compared with
// a width already checked, and directions are compared only once both segments are known to have
// length.
std::string LevelRoute::Problem() const {
  if (corners.size() < 2) return "needs at least two corners";
  // Written as a negated range so that a NaN width, which fails every comparison, is rejected too;
  // the radius test does the same.
  if (!(width >= 6.f && width <= 40.f)) return "road width must be between 6 and 40 m";
  if (!(turnRadius >= width * 0.5f + 2.f && turnRadius <= 200.f))
    return "turn radius must be at least half the road width plus 2 m, and at most 200 m";
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const glm::vec2 d = corners[i + 1] - corners[i];
    const std::string seg = "segment " + std::to_string(i) + " (corner " + std::to_string(i) + " to " +
                            std::to_string(i + 1) + ")";
    // Exactly one of the two differences must be non-zero. This also catches a repeated corner,
    // where both are zero.
    if ((d.x != 0.f) == (d.y != 0.f)) return seg + " must run along the x or the z axis";
    if (SegmentLength(i) < kMinSegment) return seg + " is shorter than 1 m";
    // An exact comparison with 0 works because axis-aligned directions each have one component
    // that is exactly 0. Going straight on gives 1 and doubling back gives -1, so both are
    // refused.
    if (i > 0 && glm::dot(Direction(i - 1), Direction(i)) != 0.f)
      return "corner " + std::to_string(i) + " must turn by a right angle";
    // An inner segment gives one turn radius to the turn at each end, so with a radius of 14 m it
    // needs 28 m; a first or last segment with one turn needs 14 m.
    if (StraightEnd(i) < StraightBegin(i))
      return seg + " is too short for its turns (needs " + std::to_string(StraightBegin(i) + SegmentLength(i) - StraightEnd(i)) +
             " m)";
  }
  return {};
}

glm::vec3 LevelRoute::Direction(std::size_t segment) const {
  const glm::vec2 d = corners[segment + 1] - corners[segment];
  const float length = glm::length(d);
  // A zero-length segment answers +Z instead of dividing by zero.
  return length > 0.f ? Ground(d / length) : glm::vec3(0.f, 0.f, 1.f);
}

float LevelRoute::SegmentLength(std::size_t segment) const {
  return glm::length(corners[segment + 1] - corners[segment]);
}

float LevelRoute::StraightBegin(std::size_t segment) const { return segment > 0 ? turnRadius : 0.f; }

float LevelRoute::StraightEnd(std::size_t segment) const {
  const float length = SegmentLength(segment);
  return segment + 1 < SegmentCount() ? length - turnRadius : length;
}

// Here size.x is measured across the road and size.y along it, whichever world axis the segment
// follows. The position's height plays no part.
bool LevelRoute::FootprintOnStraight(std::size_t segment, const glm::vec3& position, glm::vec2 size) const {
  if (segment >= SegmentCount()) return false;
  const glm::vec3 d = Direction(segment);
  const glm::vec3 offset = position - Ground(corners[segment]);
  const float along = glm::dot(offset, d);
  const float across = glm::dot(offset, glm::vec3(d.z, 0.f, -d.x));
  return along - size.y * 0.5f >= StraightBegin(segment) - kOnRoadSlack &&
         along + size.y * 0.5f <= StraightEnd(segment) + kOnRoadSlack &&
         std::abs(across) + size.x * 0.5f <= width * 0.5f + kOnRoadSlack;
}

std::optional<std::size_t> LevelRoute::StraightHolding(const engine::Bounds& box) const {
  for (std::size_t i = 0; i < SegmentCount(); ++i) {
    const bool alongX = Direction(i).x != 0.f;
    const glm::vec3 size = box.size();
    // Swaps the box's world x and z sizes for a segment along x, so that the footprint is always
    // given as (across, along).
    const glm::vec2 footprint = alongX ? glm::vec2(size.z, size.x) : glm::vec2(size.x, size.z);
    if (FootprintOnStraight(i, box.center, footprint)) return i;
  }
  return std::nullopt;
}

engine::Bounds LevelRoute::SegmentBox(std::size_t segment, float height) const {
  const glm::vec3 d = Direction(segment);
  // At an inner corner the rectangle runs on by half the width, so two neighbouring segments both
  // cover the corner square; at the ends of the road it runs on by 2 m.
  const float before = segment == 0 ? kEndOverrun : width * 0.5f;
  const float after = segment + 1 == SegmentCount() ? kEndOverrun : width * 0.5f;
  const glm::vec3 a = Ground(corners[segment]) - d * before;
  const glm::vec3 b = Ground(corners[segment + 1]) + d * after;
  const glm::vec3 n(d.z, 0.f, -d.x);
  const glm::vec3 half = n * (width * 0.5f);
  // The direction may point towards -x or -z, so the lower and upper corners have to be sorted
  // out.
  glm::vec3 lo = glm::min(glm::min(a - half, a + half), glm::min(b - half, b + half));
  glm::vec3 hi = glm::max(glm::max(a - half, a + half), glm::max(b - half, b + half));
  hi.y = lo.y + height;
  return engine::Bounds::FromMinMax(lo, hi);
}

// Reads the segments before and after the corner, so the first and last corners are not valid
// here. Example: corner at the origin, driving +Z then +X, radius 14 and width 10 give x from -5
// to 14 and z from -14 to 5.
engine::Bounds LevelRoute::TurnPad(std::size_t corner) const {
  const glm::vec3 c = Ground(corners[corner]);
  const glm::vec3 d1 = Direction(corner - 1);
  const glm::vec3 d2 = Direction(corner);
  const glm::vec3 p = c - d1 * turnRadius - d2 * (width * 0.5f);
  const glm::vec3 q = c + d1 * (width * 0.5f) + d2 * turnRadius;
  return engine::Bounds::FromMinMax(glm::min(p, q), glm::max(p, q));
}

bool LevelRoute::OnRoad(const glm::vec3& point, float inset) const {
  auto inside = [&](engine::Bounds box) {
    box.Expand(-2.f * inset);
    return point.x >= box.min().x - kOnRoadSlack && point.x <= box.max().x + kOnRoadSlack &&
           point.z >= box.min().z - kOnRoadSlack && point.z <= box.max().z + kOnRoadSlack;
  };
  for (std::size_t i = 0; i < SegmentCount(); ++i)
    if (inside(SegmentBox(i)) || (i > 0 && inside(TurnPad(i)))) return true;
  return false;
}

std::vector<LevelRoute::Sample> LevelRoute::CentreLine(float spacing) const {
  std::vector<Sample> out;
  if (SegmentCount() == 0) return out;
  // The floor of 0.25 m keeps a zero or negative spacing from dividing by zero below.
  spacing = std::max(spacing, 0.25f);
  float travelled = 0.f;
  auto push = [&](const glm::vec3& p, float curvature) {
    if (!out.empty()) travelled += glm::length(p - out.back().position);
    out.push_back({p, travelled, curvature});
  };
  for (std::size_t i = 0; i < SegmentCount(); ++i) {
    const glm::vec3 d = Direction(i);
    const glm::vec3 start = Ground(corners[i]);
    const float a = StraightBegin(i);
    const float b = StraightEnd(i);
    // At least one step, because a straight stretch may have zero length when two turns take up
    // its whole segment.
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a) / spacing)));
    for (int k = (i == 0 ? 0 : 1); k <= steps; ++k)
      push(start + d * (a + (b - a) * static_cast<float>(k) / static_cast<float>(steps)), 0.f);
    if (i + 1 == SegmentCount()) break;
    // The turn into the next segment: an arc about the centre on the inside.
    const glm::vec3 d2 = Direction(i + 1);
    const glm::vec3 centre = Ground(corners[i + 1]) - d * turnRadius + d2 * turnRadius;
    const float arc = turnRadius * std::numbers::pi_v<float> * 0.5f;
    const int arcSteps = std::max(2, static_cast<int>(std::ceil(arc / spacing)));
    for (int k = 1; k < arcSteps; ++k) {
      const float t = std::numbers::pi_v<float> * 0.5f * static_cast<float>(k) / static_cast<float>(arcSteps);
      // At t = 0 this is the end of the straight before the turn, one radius short of the corner;
      // at 90 degrees it is one radius past the corner along the next segment.
      push(centre + turnRadius * (-d2 * std::cos(t) + d * std::sin(t)), 1.f / turnRadius);
    }
  }
  return out;
}

float LevelRoute::Length() const {
  const std::vector<Sample> line = CentreLine();
  return line.empty() ? 0.f : line.back().distance;
}

// Projects the point onto each piece of a 1 m centre line and interpolates the distance there.
// Height is ignored, a tie keeps the earlier piece, and a road without segments gives 0.
float LevelRoute::DistanceOf(const glm::vec3& point) const {
  const std::vector<Sample> line = CentreLine(1.f);
  float best = std::numeric_limits<float>::max();
  float at = 0.f;
  const glm::vec3 p(point.x, 0.f, point.z);
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const glm::vec3 a = line[k].position;
    const glm::vec3 ab = line[k + 1].position - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float dist = glm::length(p - (a + ab * t));
    if (dist < best) {
      best = dist;
      at = line[k].distance + (line[k + 1].distance - line[k].distance) * t;
    }
  }
  return at;
}

}  // namespace scenes
