#include "scenes/scenery_layout.h"

#include "scenes/level_cinematics_data.h"
#include "scenes/level_data.h"

#include <cmath>

namespace scenes {

namespace {

constexpr float kCell = 24.f;           // m, grid cell of the taken ground
constexpr float kZoneClear = 24.f;      // m round a stop zone's centre: the door view, the top view
constexpr float kPeopleClear = 2.5f;    // m round a waiting place or a way home
constexpr float kCameraClear = 6.f;     // m round a camera
constexpr float kStartClear = 22.f;     // m round the bus's start
constexpr float kRailClear = 5.f;       // m either side of a railway line: the train and its wagons
constexpr float kTunnelClear = 3.f;     // m round a tunnel's walls and roof
constexpr float kAnimalClear = 3.f;     // m round an animal that plays its states

GroundBox Square(const glm::vec3& at, float half) { return GroundBox::Around(at, glm::vec2(half)); }

GroundBox Flat(const engine::Bounds& b) { return {{b.min().x, b.min().z}, {b.max().x, b.max().z}}; }

}  // namespace

SceneryLayout::SceneryLayout(const LevelData& level) {
  const LevelRoute& route = level.route;
  for (std::size_t i = 0; i < route.SegmentCount(); ++i) road_.push_back(Flat(route.SegmentBox(i)));
  for (std::size_t k = 1; k + 1 < route.corners.size(); ++k) road_.push_back(Flat(route.TurnPad(k)));

  auto stop = [&](const LevelStop& s) {
    stops_.push_back(Square(s.zone.center, kZoneClear));
    stops_.push_back(Square(s.shelter.position, 4.f));
    stops_.push_back(Square(s.topCamera.position, kCameraClear));
    for (const glm::vec3& p : s.waiting) stops_.push_back(Square(p, kPeopleClear));
    for (const LevelPoints& path : s.homePaths)
      for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0.f; t <= 1.f; t += 0.25f) stops_.push_back(Square(glm::mix(path[i], path[i + 1], t), kPeopleClear));
  };
  stop(level.pickup);
  stop(level.dropoff);
  if (level.fuel) {
    stops_.push_back(Square(level.fuel->zone.center, kZoneClear));
    stops_.push_back(Square(level.fuel->pump.position, kZoneClear));
    stops_.push_back(Square(level.fuel->topCamera.position, kCameraClear));
  }
  stops_.push_back(Square(level.start.position, kStartClear));
  for (const LevelCameraShot& shot : level.introShots) stops_.push_back(Square(shot.position, kCameraClear));
  if (level.cinematics) HoldBackCinematics(*level.cinematics, route);
}

// The railway, the tunnels and the animals that act are the level's own
// pieces: scenery keeps off them as it keeps off the road.
void SceneryLayout::HoldBackCinematics(const LevelCinematics& cinematics, const LevelRoute& route) {
  for (const engine::Bounds& tunnel : cinematics.tunnels) stops_.push_back(Flat(tunnel).Grown(kTunnelClear));
  for (const LevelAnimal& animal : cinematics.animals) stops_.push_back(Square(animal.pose.position, kAnimalClear));
  if (!cinematics.crossing) return;
  const glm::vec3 at = cinematics.crossing->at;
  for (std::size_t i = 0; i < route.SegmentCount(); ++i) {
    const engine::Bounds road = route.SegmentBox(i);
    if (std::abs(at.x - road.center.x) > road.extents.x || std::abs(at.z - road.center.z) > road.extents.z) continue;
    // Roads run along the axes; the rails cross at right angles.
    const bool roadAlongX = road.extents.x > road.extents.z;
    const glm::vec2 half = roadAlongX ? glm::vec2(kRailClear, kCrossingRailReach) : glm::vec2(kCrossingRailReach, kRailClear);
    stops_.push_back(GroundBox::Around(at, half));
    return;
  }
}

bool SceneryLayout::OnRoad(const GroundBox& box, float margin, std::optional<std::size_t> except) const {
  for (std::size_t i = 0; i < road_.size(); ++i)
    if (i != except && road_[i].Grown(margin).Overlaps(box)) return true;
  return false;
}

bool SceneryLayout::OnWater(const GroundBox& box) const {
  for (const GroundBox& w : water_)
    if (w.Overlaps(box)) return true;
  return false;
}

bool SceneryLayout::NearStops(const GroundBox& box, float extra) const {
  for (const GroundBox& s : stops_)
    if (s.Grown(extra).Overlaps(box)) return true;
  return false;
}

bool SceneryLayout::Free(const GroundBox& box, float roadMargin, bool onWater) const {
  if (OnRoad(box, roadMargin) || NearStops(box)) return false;
  if (!onWater && OnWater(box)) return false;
  const int x0 = static_cast<int>(std::floor(box.min.x / kCell));
  const int x1 = static_cast<int>(std::floor(box.max.x / kCell));
  const int z0 = static_cast<int>(std::floor(box.min.y / kCell));
  const int z1 = static_cast<int>(std::floor(box.max.y / kCell));
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      auto it = grid_.find(Cell(x, z));
      if (it == grid_.end()) continue;
      for (std::size_t i : it->second)
        if (taken_[i].Overlaps(box)) return false;
    }
  return true;
}

bool SceneryLayout::Take(const GroundBox& box, float roadMargin, bool onWater) {
  if (!Free(box, roadMargin, onWater)) return false;
  Reserve(box);
  return true;
}

void SceneryLayout::Reserve(const GroundBox& box) {
  const std::size_t index = taken_.size();
  taken_.push_back(box);
  const int x0 = static_cast<int>(std::floor(box.min.x / kCell));
  const int x1 = static_cast<int>(std::floor(box.max.x / kCell));
  const int z0 = static_cast<int>(std::floor(box.min.y / kCell));
  const int z1 = static_cast<int>(std::floor(box.max.y / kCell));
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) grid_[Cell(x, z)].push_back(index);
}

}  // namespace scenes
