/*
 * Reads a level's optional road rules from JSON and checks where they stand against the level's
 * route, which must therefore be read first. One LevelJson passes through the list readers in turn
 * and carries the failure state, so a single bad entry ends the loops and voids the whole result.
 * RoadRuleZone serves both this check and the scene builder, so a point accepted here yields the
 * same trigger box there.
 */
#include "scenes/level_road_rules_data.h"

#include "platform/core/log.h"
#include "scenes/level_json.h"

#include <nlohmann/json.hpp>

namespace scenes {

namespace {

using Json = nlohmann::json;

constexpr float kWorldLimit = 5000.f;  // m from the origin
// The builder casts the sign number straight to TrafficSign, so this bound has to stay in step
// with that enum.
constexpr int kLastSign = 12;
// The limits on signs, cameras and groups are also spelled out in the error texts below; change
// both together.
constexpr std::size_t kMaxSigns = 32;
constexpr std::size_t kMaxCameras = 8;
constexpr std::size_t kMaxGroups = 8;
constexpr std::size_t kMaxRingsPerGroup = 30;
constexpr float kMaxCountdown = 3600.f;  // s

std::string Item(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A point that must carry a zone of `depth` on a straight stretch.
void ReadZonePoint(LevelJson& in, const Json& o, const std::string& path, const char* key, const LevelRoute& route,
                   float depth, glm::vec3& out) {
  in.Vec3(o, path, key, kWorldLimit, out);
  // The route is asked only once the point has been read, since after a failed read it says
  // nothing about the file.
  if (in.ok() && !RoadRuleZone(route, out, depth))
    in.Fail(LevelJson::Join(path, key), "must lie on a straight stretch of the road, clear of its turns");
}

void ReadSigns(LevelJson& in, const Json& rules, const LevelRoute& route, RoadRulesData& out) {
  const Json* list = in.Array(rules, "roadRules", "signs", false);
  if (!list) return;
  if (list->size() > kMaxSigns) in.Fail("roadRules.signs", "must hold at most 32 signs");
  for (std::size_t i = 0; i < list->size() && in.ok(); ++i) {
    const std::string path = Item("roadRules.signs", i);
    const Json& o = (*list)[i];
    if (!o.is_object()) {
      in.Fail(path, "must be an object");
      return;
    }
    RoadSignZone sign;
    ReadZonePoint(in, o, path, "at", route, kSignZoneDepth, sign.at);
    in.Int(o, path, "sign", 0, kLastSign, sign.sign);
    out.signs.push_back(sign);
  }
}

void ReadSpeedCameras(LevelJson& in, const Json& rules, const LevelRoute& route, RoadRulesData& out) {
  const Json* list = in.Array(rules, "roadRules", "speedCameras", false);
  if (!list) return;
  if (list->size() > kMaxCameras) in.Fail("roadRules.speedCameras", "must hold at most 8 cameras");
  for (std::size_t i = 0; i < list->size() && in.ok(); ++i) {
    const std::string path = Item("roadRules.speedCameras", i);
    const Json& o = (*list)[i];
    if (!o.is_object()) {
      in.Fail(path, "must be an object");
      return;
    }
    SpeedCamera camera;
    ReadZonePoint(in, o, path, "at", route, kSpeedCameraZoneDepth, camera.at);
    ReadZonePoint(in, o, path, "policeStop", route, kPoliceZoneDepth, camera.policeStop);
    // The lead is measured along the road, not straight across a bend. With the camera at 100 m
    // and the 30 m named in the message, a stop at 129 m fails and one at 130 m passes.
    if (in.ok() && route.DistanceOf(camera.policeStop) < route.DistanceOf(camera.at) + kPoliceStopMinimumLead)
      in.Fail(path + ".policeStop", "must lie at least 30 m further along the road than the camera");
    out.speedCameras.push_back(camera);
  }
}

void ReadCheckpointGroups(LevelJson& in, const Json& rules, const LevelRoute& route, RoadRulesData& out) {
  const Json* list = in.Array(rules, "roadRules", "checkpointGroups", false);
  if (!list) return;
  if (list->size() > kMaxGroups) in.Fail("roadRules.checkpointGroups", "must hold at most 8 groups");
  for (std::size_t g = 0; g < list->size() && in.ok(); ++g) {
    const std::string path = Item("roadRules.checkpointGroups", g);
    const Json& o = (*list)[g];
    if (!o.is_object()) {
      in.Fail(path, "must be an object");
      return;
    }
    std::vector<glm::vec3> rings;
    // Every group needs a first ring: the manager shows it unconditionally.
    in.Points(o, path, "rings", 1, kMaxRingsPerGroup, kWorldLimit, rings);
    // Rings need only be on the road, so unlike zones they may stand in a turn.
    for (std::size_t k = 0; k < rings.size() && in.ok(); ++k)
      if (!route.OnRoad(rings[k])) in.Fail(Item(path + ".rings", k), "must lie on the road");
    out.checkpointGroups.push_back(std::move(rings));
  }
}

void ReadCountdown(LevelJson& in, const Json& rules, RoadRulesData& out) {
  const Json* countdown = in.Object(rules, "roadRules", "countdown", false);
  if (!countdown) return;
  float seconds = 0.f;
  in.Number(*countdown, "roadRules.countdown", "seconds", 1.f, kMaxCountdown, seconds);
  // Left unset without a countdown, in which case the builder makes no timer.
  if (in.ok()) out.countdownSeconds = seconds;
}

}  // namespace

std::optional<RoadRuleZoneBox> RoadRuleZone(const LevelRoute& route, const glm::vec3& at, float depth) {
  // Half a metre stays free at each edge: a 10 m road gets a zone 9 m across.
  const float across = route.width - 1.f;
  for (std::size_t i = 0; i < route.SegmentCount(); ++i) {
    // The height given in the file is ignored; the box stands on the road at y = 0.
    const glm::vec3 centre{at.x, kRoadRuleZoneHeight * 0.5f, at.z};
    if (!route.FootprintOnStraight(i, centre, {across, depth})) continue;
    const glm::vec3 forward = route.Direction(i);
    // The exact comparison relies on segments running along x or z. The size is in world axes, so
    // a zone 4 m deep on a 10 m road measures 4 by 9 in x and z when the road runs along x, and 9
    // by 4 otherwise.
    const bool alongX = forward.x != 0.f;
    const glm::vec3 size = alongX ? glm::vec3(depth, kRoadRuleZoneHeight, across)
                                  : glm::vec3(across, kRoadRuleZoneHeight, depth);
    return RoadRuleZoneBox{engine::Bounds(centre, size), forward};
  }
  return std::nullopt;
}

std::optional<RoadRulesData> ReadRoadRules(const Json& level, std::string_view file, const LevelRoute& route,
                                           std::string& error) {
  LevelJson in{std::string(file)};
  RoadRulesData rules;
  const Json* section = level.is_object() ? in.Object(level, "", "roadRules", false) : nullptr;
  if (!section) {
    // A level without the section is valid and gets empty rules; only a failed read of it is an
    // error.
    if (!in.ok()) error = in.error();
    return in.ok() ? std::optional<RoadRulesData>(rules) : std::nullopt;
  }
  ReadSigns(in, *section, route, rules);
  ReadSpeedCameras(in, *section, route, rules);
  ReadCheckpointGroups(in, *section, route, rules);
  ReadCountdown(in, *section, rules);
  if (!in.ok()) {
    error = in.error();
    return std::nullopt;
  }
  return rules;
}

// One faulty entry costs the level all its road rules, not just that entry, but the level still
// loads.
RoadRulesData ReadRoadRulesOrNone(const Json& level, std::string_view file, const LevelRoute& route) {
  std::string error;
  if (std::optional<RoadRulesData> rules = ReadRoadRules(level, file, route, error)) return *rules;
  engine::Log::Error(error + "; the level plays without its road rules");
  return {};
}

}  // namespace scenes
