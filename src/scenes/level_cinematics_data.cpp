/*
 * Reads a level's "cinematics" section from JSON and checks it against the level's route, start
 * and stops, which must already be filled in. Both public functions go through CinematicsReader:
 * ReadLevelCinematics hands an error back to its caller, while LoadLevelCinematics logs it and
 * returns an empty section. The reader's methods share one LevelJson, and a failure recorded there
 * makes the later steps give up. A section is therefore accepted whole or not at all.
 */
#include "scenes/level_cinematics_data.h"

#include "level/play_animation.h"
#include "platform/core/log.h"
#include "scenes/level_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

using Json = nlohmann::json;

constexpr float kWorldLimit = 5000.f;
// The limit holds for each list by itself: a level may have 16 cut scenes, 16 tunnels and 16 rain
// zones.
constexpr std::size_t kMaxZones = 16;
// Several messages below spell these limits out in digits (8 shots, 30 m, 12 to 70 m, 3 m), so a
// changed constant needs its message changed too.
constexpr std::size_t kMaxShots = 8;
constexpr std::size_t kMaxAnimals = 40;
// Road between a cut-scene zone and a stop zone: a bus slowed in the zone
// stops within a few metres; one left rolling through a long scene coasts
// on for up to ~150 m.
constexpr float kHeldGap = 30.f;
constexpr float kRollingGap = 170.f;
constexpr float kAnimalRoadGap = 3.f;     // m an animal keeps from the road's edge
constexpr float kStopZoneLead[2] = {12.f, 70.f};  // m from the stop zone's centre to the rails

// A zone sits where the bus drives: its ground footprint holds some of the
// centre line, and it stands from the road to above 2 m.
bool OnCentreLine(const std::vector<LevelRoute::Sample>& line, const engine::Bounds& zone) {
  // Only the sampled points are tested, not the line between them, so a small footprint that falls
  // between two samples is turned down. Height is left to ReadZone.
  for (const LevelRoute::Sample& s : line)
    if (s.position.x >= zone.min().x && s.position.x <= zone.max().x && s.position.z >= zone.min().z &&
        s.position.z <= zone.max().z)
      return true;
  return false;
}

// Which way the road runs through the box isn't known here, so the longer ground side is used. A
// box 20 by 8 m counts as 10 m either way, which errs towards a wider gap.
float HalfLength(const engine::Bounds& box) { return 0.5f * std::max(box.size().x, box.size().z); }

class CinematicsReader {
 public:
  CinematicsReader(std::string_view file, const LevelData& level)
      : in_(std::string(file)), level_(level), line_(level.route.CentreLine(2.f)) {
    // Every zone where the bus has to stop; the fuel stop is there only in levels that have one.
    stops_.push_back(level.pickup.zone);
    if (level.fuel) stops_.push_back(level.fuel->zone);
    stops_.push_back(level.dropoff.zone);
  }

  std::optional<LevelCinematics> Read(const Json& section, std::string& error) {
    LevelCinematics out;
    // Recording the failure is enough, as each reader below checks in_.ok() before it touches the
    // section.
    if (!section.is_object()) in_.Fail("cinematics", "must be an object");
    ReadCutScenes(section, out);
    ReadZones(section, "tunnels", out.tunnels);
    ReadZones(section, "rainZones", out.rainZones);
    ReadCrossing(section, out);
    ReadAnimals(section, out);
    // This compares two lists, so it has to come after both tunnels and rain zones are read.
    CheckRainZones(out);
    if (in_.ok()) return out;
    error = in_.error();
    return std::nullopt;
  }

 private:
  // A null result means either a failure or a list that isn't there. Callers treat both as nothing
  // to read, and Read tells them apart through in_.ok().
  const Json* List(const Json& section, const char* key, std::size_t max) {
    if (!in_.ok()) return nullptr;
    const Json* list = in_.Array(section, "cinematics", key, false);
    if (list && list->size() > max) {
      in_.Fail(LevelJson::Join("cinematics", key), "must hold at most " + std::to_string(max) + " entries");
      return nullptr;
    }
    return list;
  }

  // Names an entry in messages by its list and its index from zero, so the third tunnel ends in
  // tunnels[2].
  static std::string Item(const char* key, std::size_t i) {
    return LevelJson::Join("cinematics", key) + "[" + std::to_string(i) + "]";
  }

  bool IsObject(const Json& value, const std::string& path) {
    if (value.is_object()) return true;
    in_.Fail(path, "must be an object");
    return false;
  }

  // { "center", "size" } on the road, clear of the stops by `gap` metres of road.
  void ReadZone(const Json& parent, const std::string& path, const char* key, float gap, engine::Bounds& out) {
    const Json* o = in_.Object(parent, path, key);
    if (!o) return;
    const std::string p = LevelJson::Join(path, key);
    glm::vec3 centre{0.f};
    glm::vec3 size{0.f};
    in_.Vec3(*o, p, "center", kWorldLimit, centre);
    in_.Vec3(*o, p, "size", 400.f, size);
    // After a failed read the centre or size may still be zero, and the checks below would judge a
    // box that isn't in the data.
    if (!in_.ok()) return;
    out = engine::Bounds(centre, size);
    if (size.x < 1.f || size.y < 1.f || size.z < 1.f) return in_.Fail(p + ".size", "each side must be at least 1 m");
    if (!OnCentreLine(line_, out)) return in_.Fail(p, "must cover the road's centre line, where the bus drives");
    // With a height of 4, a centre at y 2 spans 0 to 4 and passes, while a centre at y 3 starts 1
    // m up and fails.
    if (out.min().y > 0.5f || out.max().y < 2.f) return in_.Fail(p, "must reach from the road to at least 2 m up");
    const float at = level_.route.DistanceOf(out.center);
    for (const engine::Bounds& stop : stops_) {
      // Road left between the two zones' near ends. With centres 100 m apart, a stop 20 m long and
      // a zone 10 m long, 100 - 10 - 5 = 85 m remain: enough for a gap of 30, too little for 170.
      // Overlap is tested as well, since boxes can meet where distant stretches of the route run
      // side by side.
      const float apart = std::abs(level_.route.DistanceOf(stop.center) - at) - HalfLength(stop) - HalfLength(out);
      if (out.Intersects(stop) || apart < gap)
        return in_.Fail(p, "must keep " + std::to_string(static_cast<int>(gap)) + " m of road from every stop zone");
    }
    // A cut scene at the start would take the fade from the level's intro.
    const float fromStart = std::abs(level_.route.DistanceOf(level_.start.position) - at) - HalfLength(out);
    // Tunnels and rain zones pass a gap of 0, so they may cover the place where the bus starts.
    if (gap > 0.f && fromStart < kHeldGap) return in_.Fail(p, "must keep 30 m of road from where the bus starts");
  }

  void ReadShots(const Json& parent, const std::string& path, std::vector<LevelCameraShot>& out) {
    const Json* shots = in_.Array(parent, path, "shots");
    if (!shots) return;
    if (shots->empty() || shots->size() > kMaxShots) return in_.Fail(path + ".shots", "must hold 1 to 8 shots");
    for (std::size_t i = 0; i < shots->size() && in_.ok(); ++i) {
      const std::string p = path + ".shots[" + std::to_string(i) + "]";
      if (!IsObject((*shots)[i], p)) return;
      LevelCameraShot shot;
      in_.Vec3((*shots)[i], p, "position", kWorldLimit, shot.position);
      in_.Vec3((*shots)[i], p, "lookAt", kWorldLimit, shot.lookAt);
      // Hold and blend may be left out; the shot then keeps its default values.
      in_.Number((*shots)[i], p, "hold", 0.f, 60.f, shot.hold, false);
      in_.Number((*shots)[i], p, "blend", 0.f, 20.f, shot.blend, false);
      out.push_back(shot);
    }
  }

  void ReadCutScenes(const Json& section, LevelCinematics& out) {
    const Json* list = List(section, "cutScenes", kMaxZones);
    for (std::size_t i = 0; list && i < list->size() && in_.ok(); ++i) {
      const std::string path = Item("cutScenes", i);
      if (!IsObject((*list)[i], path)) return;
      const Json& o = (*list)[i];
      LevelCutScene cut;
      // "long" is read first because it decides the default scene time, whether stopBus is read at
      // all and how much road the zone must keep clear.
      in_.Bool(o, path, "long", cut.isLong, false);
      cut.sceneTime = cut.isLong ? 22.f : 1.4f;
      in_.Number(o, path, "sceneTime", 0.2f, 60.f, cut.sceneTime, false);
      if (cut.isLong) in_.Bool(o, path, "stopBus", cut.stopBus, false);
      if (!in_.ok()) return;
      // Only a long scene that lets the bus roll on needs the 170 m; a short one, or one that
      // stops the bus, needs 30 m.
      ReadZone(o, path, "zone", cut.isLong && !cut.stopBus ? kRollingGap : kHeldGap, cut.zone);
      ReadShots(o, path, cut.shots);
      // Comparing with the earlier scenes alone still covers every pair, since each scene is added
      // after its own check.
      for (const LevelCutScene& other : out.cutScenes)
        if (in_.ok() && other.zone.Intersects(cut.zone)) in_.Fail(path + ".zone", "overlaps another cut-scene zone");
      out.cutScenes.push_back(cut);
    }
  }

  void ReadZones(const Json& section, const char* key, std::vector<engine::Bounds>& out) {
    const Json* list = List(section, key, kMaxZones);
    for (std::size_t i = 0; list && i < list->size() && in_.ok(); ++i) {
      const std::string path = Item(key, i);
      if (!IsObject((*list)[i], path)) return;
      engine::Bounds zone;
      ReadZone((*list)[i], path, "zone", 0.f, zone);
      out.push_back(zone);
    }
  }

  void ReadCrossing(const Json& section, LevelCinematics& out) {
    if (!in_.ok()) return;
    const Json* o = in_.Object(section, "cinematics", "crossing", false);
    if (!o) return;
    const std::string path = "cinematics.crossing";
    LevelCrossing crossing;
    in_.Vec3(*o, path, "at", kWorldLimit, crossing.at);
    in_.Number(*o, path, "trainSpeed", 5.f, 60.f, crossing.trainSpeed, false);
    in_.Number(*o, path, "sceneTime", 4.f, 40.f, crossing.sceneTime, false);
    ReadZone(*o, path, "stopZone", kHeldGap, crossing.stopZone);
    ReadShots(*o, path, crossing.shots);
    if (!in_.ok()) return;
    const LevelRoute& route = level_.route;
    std::optional<std::size_t> segment;
    // The first segment that holds the crossing's footprint wins, and its direction sets the line
    // of the railway below.
    for (std::size_t s = 0; s < route.SegmentCount() && !segment; ++s)
      if (route.FootprintOnStraight(s, crossing.at, {route.width, 8.f})) segment = s;
    if (!segment) return in_.Fail(path + ".at", "must lie on the road on a straight stretch");
    // Positive when the bus reaches the stop zone before the rails. Rails at 300 m and a zone
    // centred at 270 m give 30, which passes; a zone beyond the rails gives a negative lead and
    // fails.
    const float lead = route.DistanceOf(crossing.at) - route.DistanceOf(crossing.stopZone.center);
    if (lead < kStopZoneLead[0] || lead > kStopZoneLead[1])
      return in_.Fail(path + ".stopZone", "must lie on the road 12 to 70 m before the rails");
    // The railway runs across the road here and must meet it nowhere else.
    const glm::vec3 d = route.Direction(*segment);
    // The road's direction turned a quarter on the ground: a road along (0, 0, 1) gives rails
    // along (1, 0, 0).
    const glm::vec3 across{d.z, 0.f, -d.x};
    // The search begins a full road width out, past the edge of the road being crossed, which
    // would otherwise count as a second meeting. It then tests both sides every 2 m up to the
    // reach of the rails.
    for (float r = route.width; r <= kCrossingRailReach; r += 2.f)
      for (float side : {-1.f, 1.f})
        if (route.OnRoad(crossing.at + across * (r * side)))
          return in_.Fail(path + ".at", "the railway would cross the road a second time");
    for (const engine::Bounds& stop : stops_)
      if (std::abs(route.DistanceOf(stop.center) - route.DistanceOf(crossing.at)) < HalfLength(stop) + kHeldGap)
        return in_.Fail(path + ".at", "must keep 30 m of road from every stop zone");
    // The bus is handed back after the overlay's second and the scene.
    const float clears = (kCrossingRailReach + route.width * 0.5f + kCrossingTrainLength) / crossing.trainSpeed;
    if (clears > crossing.sceneTime + 1.f)
      return in_.Fail(path + ".sceneTime", "is too short: the train needs " + std::to_string(clears) +
                                               " s to clear the road");
    out.crossing = crossing;
  }

  void ReadAnimals(const Json& section, LevelCinematics& out) {
    const Json* list = List(section, "animals", kMaxAnimals);
    for (std::size_t i = 0; list && i < list->size() && in_.ok(); ++i) {
      const std::string path = Item("animals", i);
      if (!IsObject((*list)[i], path)) return;
      const Json& o = (*list)[i];
      LevelAnimal animal;
      const Json* name = in_.Member(o, path, "animal");
      const Json* state = in_.Member(o, path, "state");
      // Both members must be known to exist before they are used through their pointers below.
      if (!in_.ok()) return;
      const std::optional<game::Animals> kind = name->is_string() ? game::ParseAnimals(name->get<std::string>())
                                                                   : std::nullopt;
      if (!kind) return in_.Fail(path + ".animal", "must be one of Girafe, Gazelle, Gorilla, Buffalo, Bear");
      int value = 0;
      // A state is valid only for its own animal, so the kind is settled first. The number is
      // dropped here: the section keeps the names, and the builder parses them again.
      if (!state->is_string() || !game::ParseAnimalState(*kind, state->get<std::string>(), value))
        return in_.Fail(path + ".state", "must be one of the " + name->get<std::string>() + "'s animation states");
      animal.animal = name->get<std::string>();
      animal.state = state->get<std::string>();
      in_.Vec3(o, path, "position", kWorldLimit, animal.pose.position);
      in_.Number(o, path, "heading", -360.f, 360.f, animal.pose.heading, false);
      // The negative margin widens the road, so a point up to 3 m beyond its edge still counts as
      // on it.
      if (in_.ok() && level_.route.OnRoad(animal.pose.position, -kAnimalRoadGap))
        return in_.Fail(path + ".position", "must stand at least 3 m off the road");
      out.animals.push_back(animal);
    }
  }

  // Drops run down the screen in the open only.
  void CheckRainZones(const LevelCinematics& out) {
    for (std::size_t i = 0; i < out.rainZones.size() && in_.ok(); ++i)
      for (const engine::Bounds& tunnel : out.tunnels)
        if (out.rainZones[i].Intersects(tunnel)) in_.Fail(Item("rainZones", i) + ".zone", "overlaps a tunnel");
  }

  LevelJson in_;
  // Held by reference, so the level must outlive the reader.
  const LevelData& level_;
  // Sampled once in the constructor, as every zone is searched against it.
  std::vector<LevelRoute::Sample> line_;
  std::vector<engine::Bounds> stops_;
};

}  // namespace

std::optional<LevelCinematics> ReadLevelCinematics(const Json& section, std::string_view file, const LevelData& level,
                                                   std::string& error) {
  // A new reader for each call, so no failure carries over from one level to the next.
  return CinematicsReader(file, level).Read(section, error);
}

LevelCinematics LoadLevelCinematics(const Json& root, const LevelData& level) {
  const auto found = root.is_object() ? root.find("cinematics") : root.end();
  // A level without the section is normal and gives an empty result with nothing logged; only a
  // section that fails its checks is reported.
  if (!root.is_object() || found == root.end()) return {};
  std::string error;
  if (std::optional<LevelCinematics> section = ReadLevelCinematics(*found, level.file, level, error)) return *section;
  engine::Log::Error(error + "; the level plays without its cinematics");
  return {};
}

}  // namespace scenes
