#include "scenes/level_data_checks.h"

#include "scenes/level_data.h"

#include <cmath>
#include <optional>

namespace scenes {

namespace {

constexpr float kZoneMarginAlong = 1.f;   // m of zone in front of and behind a centred bus
constexpr float kZoneMarginAcross = 0.5f; // m of zone each side of a bus on the centre line
constexpr float kStopReach = 30.f;        // m a waiting passenger or shelter may stand from its zone
constexpr float kStopGap = 10.f;          // m of road between one zone and the next
constexpr float kHeadingSlack = 1.f;      // degrees
constexpr float kDoorReach = 1.5f;        // m from a path's end to the door

float HeadingGap(float a, float b) {
  float d = std::fmod(std::abs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}

// The straight-stretch segment whose direction the heading follows and that
// holds a bus placed at the pose; nullopt when none does.
std::optional<std::size_t> SegmentForPose(const LevelRoute& route, const LevelPose& pose, const BusData& bus) {
  for (std::size_t i = 0; i < route.SegmentCount(); ++i)
    if (HeadingGap(pose.heading, DirectionHeading(route.Direction(i))) <= kHeadingSlack &&
        route.FootprintOnStraight(i, pose.position, {bus.size.x, bus.size.z}))
      return i;
  return std::nullopt;
}

// Why a zone cannot take the bus, or empty.
std::string ZoneProblem(const LevelRoute& route, const engine::Bounds& zone, const BusData& bus) {
  const std::optional<std::size_t> segment = route.StraightHolding(zone);
  if (!segment) return "must lie inside the road on a straight stretch (not in a turn)";
  const glm::vec3 d = route.Direction(*segment);
  const bool alongX = d.x != 0.f;
  const glm::vec3 size = zone.size();
  const float along = alongX ? size.x : size.z;
  const float across = alongX ? size.z : size.x;
  if (along < bus.size.z + 2.f * kZoneMarginAlong)
    return "is " + std::to_string(along) + " m long; the bus needs " + std::to_string(bus.size.z + 2.f * kZoneMarginAlong);
  // The bus drives down the centre line, so the zone must hold it there.
  const glm::vec2 corner = route.corners[*segment];
  const float offset = alongX ? zone.center.z - corner.y : zone.center.x - corner.x;
  if (std::abs(offset) + bus.size.x * 0.5f + kZoneMarginAcross > across * 0.5f)
    return "must hold the bus on the road's centre line with " + std::to_string(kZoneMarginAcross) + " m each side";
  if (zone.min().y > bus.groundClearance || zone.max().y < bus.groundClearance + bus.size.y)
    return "must reach from the road to above the bus's roof (" + std::to_string(bus.groundClearance + bus.size.y) + " m)";
  return {};
}

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Passengers walk to the start of the bus's long path in a queue: each must
// wait behind where that start is once the bus stands in the zone, or two
// walking towards each other would stop each other for good.
LevelProblem CheckQueue(const LevelRoute& route, const LevelStop& stop, const BusData& bus) {
  const std::optional<std::size_t> segment = route.StraightHolding(stop.zone);
  if (!segment) return {};
  const glm::vec3 d = route.Direction(*segment);
  const glm::vec3 size = stop.zone.size();
  const float zoneLength = d.x != 0.f ? size.x : size.z;
  const float earliest = -(zoneLength - bus.size.z) * 0.5f;  // the bus's centre when it is first fully inside
  const float start = earliest + bus.pathLong.front().z;
  for (std::size_t i = 0; i < stop.waiting.size(); ++i)
    if (glm::dot(stop.waiting[i] - stop.zone.center, d) > start - 1.f)
      return {"pickup.waiting[" + std::to_string(i) + "]",
              "must stand at least 1 m behind where the bus's long walking path starts (" +
                  std::to_string(start) + " m along the road from the zone's centre)"};
  return {};
}

LevelProblem CheckStopPeople(const LevelRoute& route, const LevelStop& stop, const std::string& name) {
  if (route.OnRoad(stop.shelter.position, -0.5f)) return {name + ".shelter", "must stand beside the road, not on it"};
  if (Flat(stop.shelter.position, stop.zone.center) > kStopReach)
    return {name + ".shelter", "must stand within 30 m of the zone"};
  for (std::size_t i = 0; i < stop.waiting.size(); ++i) {
    const std::string field = name + ".waiting[" + std::to_string(i) + "]";
    if (route.OnRoad(stop.waiting[i], -0.5f)) return {field, "must be beside the road, not on it"};
    if (Flat(stop.waiting[i], stop.zone.center) > kStopReach) return {field, "must be within 30 m of the zone"};
  }
  return {};
}

}  // namespace

std::string CheckBusData(const BusData& bus) {
  if (bus.size.x < 1.f || bus.size.y < 1.f || bus.size.z < 4.f) return "body.size must be at least 1 x 1 x 4 m";
  const engine::Bounds body({0.f, bus.size.y * 0.5f, 0.f}, bus.size + glm::vec3(1.f));
  if (!body.Contains(bus.door)) return "door must be at the bus's body";
  for (std::size_t i = 0; i < bus.seats.size(); ++i)
    if (!body.Contains(bus.seats[i])) return "seats[" + std::to_string(i) + "] must be inside the body";
  if (Flat(bus.pathShort.back(), bus.door) > kDoorReach) return "paths.short must end at the door";
  if (Flat(bus.pathLong.back(), bus.door) > kDoorReach) return "paths.long must end at the door";
  return {};
}

LevelProblem CheckLevelData(const LevelData& level, const BusData& bus) {
  const LevelRoute& route = level.route;
  if (std::string p = route.Problem(); !p.empty()) return {"route", p};

  const std::optional<std::size_t> startSegment = SegmentForPose(route, level.start, bus);
  if (!startSegment) return {"start", "must put the bus on a straight stretch, heading along the road"};

  if (level.passengers >= static_cast<int>(bus.seats.size()))
    return {"passengers", "must be fewer than the bus's " + std::to_string(bus.seats.size()) + " seats"};
  if (static_cast<int>(level.pickup.waiting.size()) != level.passengers)
    return {"pickup.waiting", "must hold one position per passenger (" + std::to_string(level.passengers) + ")"};

  struct Zone {
    std::string name;
    const engine::Bounds* box;
  };
  std::vector<Zone> zones{{"pickup.zone", &level.pickup.zone}};
  if (level.fuel) zones.push_back({"fuel.zone", &level.fuel->zone});
  zones.push_back({"dropoff.zone", &level.dropoff.zone});

  // Each zone in turn along the road, with room to leave one before the next.
  float reached = route.DistanceOf(level.start.position) + bus.size.z * 0.5f;
  for (const Zone& z : zones) {
    if (std::string p = ZoneProblem(route, *z.box, bus); !p.empty()) return {z.name, p};
    const float at = route.DistanceOf(z.box->center);
    const glm::vec3 size = z.box->size();
    const float half = std::max(size.x, size.z) * 0.5f;
    if (at - half < reached + kStopGap)
      return {z.name, "must come further along the road than what comes before it, with 10 m of road between"};
    reached = at + half;
  }

  if (LevelProblem p = CheckStopPeople(route, level.pickup, "pickup"); !p.message.empty()) return p;
  if (LevelProblem p = CheckQueue(route, level.pickup, bus); !p.message.empty()) return p;
  if (LevelProblem p = CheckStopPeople(route, level.dropoff, "dropoff"); !p.message.empty()) return p;
  for (std::size_t i = 0; i < level.dropoff.homePaths.size(); ++i)
    if (Flat(level.dropoff.homePaths[i].front(), level.dropoff.zone.center) > kStopReach)
      return {"dropoff.homePaths[" + std::to_string(i) + "]", "must start within 30 m of the zone"};

  if (level.fuel) {
    if (!SegmentForPose(route, level.fuel->pump, bus))
      return {"fuel.pump", "must put the bus on a straight stretch, heading along the road"};
    if (Flat(level.fuel->pump.position, level.fuel->zone.center) > 2.f * kStopReach)
      return {"fuel.pump", "must be within 60 m of the fuel zone"};
  }

  for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
    if (!route.OnRoad(level.checkpoints[i], 1.f))
      return {"checkpoints[" + std::to_string(i) + "]", "must lie on the road, 1 m in from the kerbs"};
  if (!level.introShots.empty() && level.introTime <= 0.f)
    return {"intro.time", "must be above 0 when the intro has shots"};
  return {};
}

}  // namespace scenes
