/*
 * Walks the route's inner corners and places a crossing just after each turn where the straight is
 * long enough and no stop is near.
 */
#include "scenes/zebra_crossings.h"

#include "scenes/level_data.h"
#include "scenes/scenery_layout.h"

namespace scenes {

namespace {
constexpr float kAfterTurn = 3.f;  // m into the straight
constexpr float kHalfLength = 3.f;  // m of the square kept clear of stops
}  // namespace

std::vector<ZebraCrossing> ZebraCrossings(const LevelData& level, const SceneryLayout& layout) {
  std::vector<ZebraCrossing> out;
  const LevelRoute& route = level.route;
  for (std::size_t k = 1; k + 1 < route.corners.size(); ++k) {
    const float s = route.StraightBegin(k) + kAfterTurn;
    const glm::vec3 base(route.corners[k].x, 0.f, route.corners[k].y);
    const glm::vec3 centre = base + route.Direction(k) * s;
    // If the straight begins at 4 m, s is 7 and the straight must reach at least 9 m.
    if (s + 2.f > route.StraightEnd(k) || layout.NearStops(GroundBox::Around(centre, {kHalfLength, kHalfLength})))
      continue;
    out.push_back({k, s, centre});
  }
  return out;
}

}  // namespace scenes
