#pragma once

// Where a City road's zebra crossings lie: across the road where the
// straight after each turn begins, unless that straight is too short or a
// stop is near. The scenery paints them and the traffic puts its lights there.

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace scenes {

struct LevelData;
class SceneryLayout;

struct ZebraCrossing {
  std::size_t turn = 1;  // the corner whose straight it starts
  float along = 0.f;     // m from that corner along the next segment
  glm::vec3 centre{0.f};
};

std::vector<ZebraCrossing> ZebraCrossings(const LevelData& level, const SceneryLayout& layout);

}  // namespace scenes
