#pragma once

// Where scenery may stand in a level. Everything the bus and the passengers
// need is held back: the road with its kerbs and a margin, the stops (zones,
// shelters, queues, ways home, the pump and its worker, the cameras that look
// at them), the start and the intro cameras, the railway, tunnels and acting
// animals of the level's cut scenes; and each piece placed takes its
// ground so the next one does not stand in it. Every footprint is a box on
// the ground plane (x, z), as roads and buildings here run along the axes.

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace scenes {

struct LevelCinematics;
struct LevelData;
class LevelRoute;

struct GroundBox {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static GroundBox Around(const glm::vec3& centre, glm::vec2 halfSize) {
    return {glm::vec2(centre.x, centre.z) - halfSize, glm::vec2(centre.x, centre.z) + halfSize};
  }
  GroundBox Grown(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
  bool Overlaps(const GroundBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

class SceneryLayout {
 public:
  explicit SceneryLayout(const LevelData& level);

  // Whether a piece with this footprint may stand there: off the road by
  // `roadMargin`, off the water unless `onWater`, clear of the stops and of
  // every piece placed so far.
  bool Free(const GroundBox& box, float roadMargin = 1.5f, bool onWater = false) const;
  // Like Free, and takes the ground when it is.
  bool Take(const GroundBox& box, float roadMargin = 1.5f, bool onWater = false);
  // Whether the box touches the road (with a margin); `except`: a segment
  // whose own stretch of road is left out (a river crossing it).
  bool OnRoad(const GroundBox& box, float margin, std::optional<std::size_t> except = std::nullopt) const;
  bool OnWater(const GroundBox& box) const;
  // Whether the box comes within `extra` of a stop, the start or a camera.
  bool NearStops(const GroundBox& box, float extra = 0.f) const;

  // Water the layout keeps free of other pieces (rivers, ponds).
  void AddWater(const GroundBox& box) { water_.push_back(box); }

 private:
  void Reserve(const GroundBox& box);
  void HoldBackCinematics(const LevelCinematics& cinematics, const LevelRoute& route);
  std::int64_t Cell(int x, int z) const { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

  std::vector<GroundBox> road_;  // the segments in order, then the turn pads
  std::vector<GroundBox> stops_;
  std::vector<GroundBox> water_;
  std::vector<GroundBox> taken_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> grid_;  // taken_ by cell
};

}  // namespace scenes
