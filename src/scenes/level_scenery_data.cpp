/*
 * Reads a level's optional "scenery" section and checks that every river crosses the road where a
 * bridge can stand. Rivers are tested against the level's route and stop zones, so those must be
 * read into the level before ReadLevelScenery is called. Errors go to the LevelJson reader, and
 * the result is stored only if the reader is still without errors at the end.
 */
#include "scenes/level_scenery_data.h"

#include "scenes/level_data.h"
#include "scenes/level_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace scenes {

namespace {

constexpr int kMaxRivers = 4;
constexpr float kStopClearance = 5.f;  // m of dry road between a river and a stop zone

// The zones a river must keep away from, with their field names.
std::vector<std::pair<const char*, engine::Bounds>> StopZones(const LevelData& level) {
  std::vector<std::pair<const char*, engine::Bounds>> zones{{"pickup", level.pickup.zone},
                                                            {"dropoff", level.dropoff.zone}};
  if (level.fuel) zones.emplace_back("fuel", level.fuel->zone);
  return zones;
}

// Why the river cannot cross the road there, or empty.
std::string RiverProblem(const LevelData& level, const LevelRiver& river) {
  const LevelRoute& route = level.route;
  const glm::vec3 at(river.crossing.x, 0.f, river.crossing.y);
  std::optional<std::size_t> segment;
  // A footprint of zero width only asks that the crossing's centre lies on the road, while its
  // length adds 2 m at each end: a 10 m river needs 14 m of straight.
  for (std::size_t i = 0; i < route.SegmentCount() && !segment; ++i)
    if (route.FootprintOnStraight(i, at, {0.f, river.width + 4.f})) segment = i;
  if (!segment) return "must lie on the road on a straight stretch, with 2 m of straight road each side of the water";
  const glm::vec3 d = route.Direction(*segment);
  // The water over the road, as a box, grown by the clearance.
  glm::vec3 size = d.x != 0.f ? glm::vec3(river.width, 10.f, route.width) : glm::vec3(route.width, 10.f, river.width);
  size += glm::vec3(2.f * kStopClearance, 0.f, 2.f * kStopClearance);
  const engine::Bounds water(at, size);
  for (const auto& [name, zone] : StopZones(level)) {
    engine::Bounds flat = zone;
    // Brings the zone down to the water's height, so that the test depends on the ground plan
    // alone.
    flat.center.y = 0.f;
    if (water.Intersects(flat)) return std::string("must keep 5 m of road between the water and the ") + name + " zone";
  }
  return {};
}

}  // namespace

// A seed from the file wins, even 0. Otherwise mode and index give a fixed number: City level 0
// gets 7919 + 104729 = 112648.
std::uint32_t LevelScenery::SeedFor(int mode, int index) const {
  if (seed) return *seed;
  return 7919u * static_cast<std::uint32_t>(mode + 1) + 104729u * static_cast<std::uint32_t>(index + 1);
}

void ReadLevelScenery(LevelJson& in, const nlohmann::json& root, LevelData& level) {
  const nlohmann::json* section = in.Object(root, "", "scenery", false);
  if (!section) return;
  LevelScenery scenery;
  // Stands for "no seed given"; the accepted range starts at 0, so the file cannot supply it.
  int seed = -1;
  in.Int(*section, "scenery", "seed", 0, 2147483647, seed, false);
  if (seed >= 0) scenery.seed = static_cast<std::uint32_t>(seed);
  in.Number(*section, "scenery", "density", 0.25f, 2.f, scenery.density, false);
  if (const nlohmann::json* rivers = in.Array(*section, "scenery", "rivers", false)) {
    if (rivers->size() > static_cast<std::size_t>(kMaxRivers)) in.Fail("scenery.rivers", "must hold at most 4 rivers");
    for (std::size_t i = 0; i < rivers->size() && in.ok(); ++i) {
      const std::string path = "scenery.rivers[" + std::to_string(i) + "]";
      const nlohmann::json& r = (*rivers)[i];
      if (!r.is_object()) {
        in.Fail(path, "must be an object");
        return;
      }
      LevelRiver river;
      // A crossing must be exactly two finite numbers. They are tested here before being read as
      // floats further down.
      const nlohmann::json* crossing = in.Array(r, path, "crossing");
      if (crossing && !(crossing->size() == 2 && (*crossing)[0].is_number() && (*crossing)[1].is_number() &&
                        std::isfinite((*crossing)[0].get<double>()) && std::isfinite((*crossing)[1].get<double>()))) {
        in.Fail(path + ".crossing", "must be [x, z]");
        return;
      }
      in.Number(r, path, "width", 4.f, 40.f, river.width, false);
      // Has to come before the next line: `crossing` is null when the field could not be read, and
      // the reader's error state stops that case here.
      if (!in.ok()) return;
      river.crossing = {(*crossing)[0].get<float>(), (*crossing)[1].get<float>()};
      if (const std::string problem = RiverProblem(level, river); !problem.empty()) {
        in.Fail(path + ".crossing", problem);
        return;
      }
      scenery.rivers.push_back(river);
    }
  }
  // Stored as a whole or not at all, so a faulty section leaves level.scenery as it was.
  if (in.ok()) level.scenery = std::move(scenery);
}

}  // namespace scenes
