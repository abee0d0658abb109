/*
 * Turns level files and bus.json into checked structs, with built-in data to fall back on. The
 * small readers each fill one part through a shared LevelJson, which carries the failure, so they
 * can run one after another while the callers test ok() afterwards. Checks on a struct as a whole
 * follow only when its fields were read without failure. LoadModeLevels walks the files of a mode
 * and keeps a level at every index it reached, whatever failed. The bus has to be loaded first,
 * because levels are checked against it.
 */
#include "scenes/level_data.h"

#include "platform/core/log.h"
#include "scenes/asset_paths.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/level_data_checks.h"
#include "scenes/level_json.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace scenes {

namespace {

using Json = nlohmann::json;

constexpr float kWorldLimit = 5000.f;  // m from the origin
constexpr float kBusLimit = 30.f;      // m from the bus's origin

void ReadPose(LevelJson& in, const Json& parent, const std::string& path, const char* key, LevelPose& out) {
  const Json* o = in.Object(parent, path, key);
  if (!o) return;
  const std::string p = LevelJson::Join(path, key);
  in.Vec3(*o, p, "position", kWorldLimit, out.position);
  in.Number(*o, p, "heading", -360.f, 360.f, out.heading);
}

// The limit is the caller's: 5000 m for shots in the world, 30 m for the bus's door camera. Hold
// and blend may be left out and then keep the values `out` came with.
void ReadShot(LevelJson& in, const Json& o, const std::string& path, float limit, LevelCameraShot& out) {
  in.Vec3(o, path, "position", limit, out.position);
  in.Vec3(o, path, "lookAt", limit, out.lookAt);
  in.Number(o, path, "hold", 0.f, 60.f, out.hold, false);
  in.Number(o, path, "blend", 0.f, 20.f, out.blend, false);
}

void ReadShot(LevelJson& in, const Json& parent, const std::string& path, const char* key, float limit,
              LevelCameraShot& out) {
  if (const Json* o = in.Object(parent, path, key)) ReadShot(in, *o, LevelJson::Join(path, key), limit, out);
}

void ReadZone(LevelJson& in, const Json& parent, const std::string& path, engine::Bounds& out) {
  const Json* o = in.Object(parent, path, "zone");
  if (!o) return;
  const std::string p = LevelJson::Join(path, "zone");
  glm::vec3 centre{0.f};
  glm::vec3 size{0.f};
  in.Vec3(*o, p, "center", kWorldLimit, centre);
  in.Vec3(*o, p, "size", 100.f, size);
  // Size starts at zero, so without ok() a missing size would also be reported as too small. The
  // test turns down negative sides too.
  if (in.ok() && (size.x < 1.f || size.y < 1.f || size.z < 1.f)) in.Fail(p + ".size", "each side must be at least 1 m");
  out = engine::Bounds(centre, size);
}

void ReadStop(LevelJson& in, const Json& root, const char* key, bool pickup, LevelStop& out) {
  const Json* o = in.Object(root, "", key);
  if (!o) return;
  const std::string path = key;
  ReadZone(in, *o, path, out.zone);
  ReadPose(in, *o, path, "shelter", out.shelter);
  ReadShot(in, *o, path, "topCamera", kWorldLimit, out.topCamera);
  if (pickup) {
    in.Points(*o, path, "waiting", 1, 32, kWorldLimit, out.waiting);
    return;
  }
  const Json* paths = in.Array(*o, path, "homePaths");
  if (!paths) return;
  if (paths->empty() || paths->size() > 4) {
    in.Fail(path + ".homePaths", "must hold 1 to 4 paths");
    return;
  }
  for (std::size_t i = 0; i < paths->size() && in.ok(); ++i) {
    // Points looks up a key in an object, while each home path is a bare array, so it is wrapped
    // under "path"; nlohmann reads the nested braces as an object with one key.
    const Json holder{{"path", (*paths)[i]}};
    LevelPoints points;
    in.Points(holder, path + ".homePaths[" + std::to_string(i) + "]", "path", 2, 16, kWorldLimit, points);
    out.homePaths.push_back(std::move(points));
  }
}

void ReadRoute(LevelJson& in, const Json& root, LevelRoute& route) {
  if (const Json* road = in.Object(root, "", "road", false)) {
    in.Number(*road, "road", "width", 6.f, 40.f, route.width, false);
    in.Number(*road, "road", "turnRadius", 5.f, 200.f, route.turnRadius, false);
  }
  const Json* corners = in.Array(root, "", "route");
  if (!corners) return;
  if (corners->size() < 2 || corners->size() > 64) {
    in.Fail("route", "must hold 2 to 64 corners");
    return;
  }
  for (std::size_t i = 0; i < corners->size(); ++i) {
    const Json& c = (*corners)[i];
    // The order of the tests matters: c[0] and c[1] may be read only once c is known to be an
    // array of two, and get only once both are numbers.
    const bool good = c.is_array() && c.size() == 2 && c[0].is_number() && c[1].is_number() &&
                      std::abs(c[0].get<double>()) <= kWorldLimit && std::abs(c[1].get<double>()) <= kWorldLimit;
    if (!good) {
      in.Fail("route[" + std::to_string(i) + "]", "must be [x, z] with each coordinate between -5000 and 5000");
      return;
    }
    route.corners.emplace_back(c[0].get<float>(), c[1].get<float>());
  }
}

void ReadIntro(LevelJson& in, const Json& root, LevelData& level) {
  const Json* intro = in.Object(root, "", "intro", false);
  if (!intro) return;
  in.Number(*intro, "intro", "time", 0.f, 60.f, level.introTime);
  const Json* shots = in.Array(*intro, "intro", "shots");
  if (!shots) return;
  // There is no lower bound: an empty list passes and means the level has no intro.
  if (shots->size() > 8) {
    in.Fail("intro.shots", "must hold at most 8 shots");
    return;
  }
  for (std::size_t i = 0; i < shots->size() && in.ok(); ++i) {
    const std::string path = "intro.shots[" + std::to_string(i) + "]";
    // Array items do not come through in.Object, so the type is tested here before ReadShot looks
    // up keys.
    if (!(*shots)[i].is_object()) {
      in.Fail(path, "must be an object");
      return;
    }
    LevelCameraShot shot;
    ReadShot(in, (*shots)[i], path, kWorldLimit, shot);
    level.introShots.push_back(shot);
  }
}

}  // namespace

std::string LevelFileName(int mode, int index) {
  return std::string(mode == 0 ? "city_" : "offroad_") + std::to_string(index) + ".json";
}

BusData DefaultBusData() {
  BusData bus;
  // Five rows of two, left seat before right, from z 2.4 back to -3.2 in steps of 1.4 m.
  for (int row = 0; row < 5; ++row)
    for (float x : {-0.6f, 0.6f}) bus.seats.push_back({x, 1.2f, 2.4f - 1.4f * static_cast<float>(row)});
  // Long: from the far side round the front to the door (pick-up shelters
  // stand across the road from the door). Short: straight in from the door side.
  bus.pathLong = {{-3.f, 0.f, 8.f}, {0.f, 0.f, 8.6f}, {3.f, 0.f, 7.8f}, {2.6f, 0.f, 4.6f}, {1.2f, 0.f, 3.6f}};
  bus.pathShort = {{3.2f, 0.f, 4.6f}, {1.2f, 0.f, 3.6f}};
  bus.doorCamera = {{6.f, 2.6f, 9.f}, {1.2f, 1.2f, 3.6f}, 1.f, 1.5f};
  return bus;
}

std::optional<BusData> ReadBusData(const Json& data, std::string_view file, std::string& error) {
  LevelJson in{std::string(file)};
  // Starts from the built-in bus, so optional fields absent from the file keep its values, such as
  // 0.1 m of ground clearance or the door camera's 1 s hold.
  BusData bus = DefaultBusData();
  if (!data.is_object()) in.Fail("", "must be an object");
  if (const Json* body = in.Object(data, "", "body")) {
    in.Vec3(*body, "body", "size", kBusLimit, bus.size);
    in.Number(*body, "body", "groundClearance", 0.02f, 1.f, bus.groundClearance, false);
  }
  in.Vec3(data, "", "door", kBusLimit, bus.door);
  in.Points(data, "", "seats", 2, 60, kBusLimit, bus.seats);
  if (const Json* paths = in.Object(data, "", "paths")) {
    in.Points(*paths, "paths", "short", 2, 16, kBusLimit, bus.pathShort);
    in.Points(*paths, "paths", "long", 2, 16, kBusLimit, bus.pathLong);
  }
  ReadShot(in, data, "", "doorCamera", kBusLimit, bus.doorCamera);
  // The check of the whole bus is skipped after a failed read, so the field's own message stands.
  if (in.ok()) {
    const std::string problem = CheckBusData(bus);
    if (!problem.empty()) in.Fail("", problem);
  }
  if (!in.ok()) {
    error = in.error();
    return std::nullopt;
  }
  return bus;
}

std::optional<LevelData> ReadLevelData(const Json& data, std::string_view file, int mode, int index,
                                       const BusData& bus, std::string& error) {
  LevelJson in{std::string(file)};
  LevelData level;
  level.file = std::string(file);
  level.mode = mode;
  level.index = index;
  if (!data.is_object()) in.Fail("", "must be an object");
  in.Int(data, "", "reward", 0, 1000000, level.reward);
  in.Int(data, "", "passengers", 1, 32, level.passengers);
  in.Bool(data, "", "askReview", level.askReview, false);
  ReadRoute(in, data, level.route);
  ReadPose(in, data, "", "start", level.start);
  ReadStop(in, data, "pickup", true, level.pickup);
  if (const Json* fuel = in.Object(data, "", "fuel", false)) {
    LevelFuelStation station;
    ReadZone(in, *fuel, "fuel", station.zone);
    ReadPose(in, *fuel, "fuel", "pump", station.pump);
    ReadShot(in, *fuel, "fuel", "topCamera", kWorldLimit, station.topCamera);
    level.fuel = station;
  }
  ReadStop(in, data, "dropoff", false, level.dropoff);
  in.Points(data, "", "checkpoints", 0, 50, kWorldLimit, level.checkpoints, false);
  ReadIntro(in, data, level);
  if (const Json* traffic = in.Object(data, "", "traffic", false)) {
    in.Int(*traffic, "traffic", "vehicles", 0, 40, level.traffic.vehicles, false);
    in.Int(*traffic, "traffic", "pedestrians", 0, 60, level.traffic.pedestrians, false);
  }
  // CheckLevelData takes the level as a whole together with the bus, so it waits until the fields
  // above are read; an empty message means no problem.
  if (in.ok()) {
    const LevelProblem problem = CheckLevelData(level, bus);
    if (!problem.message.empty()) in.Fail(problem.field, problem.message);
  }
  if (in.ok()) ReadLevelScenery(in, data, level);
  if (!in.ok()) {
    error = in.error();
    return std::nullopt;
  }
  // From here on the level is accepted: bad road rules or cinematics do not reject it.
  level.roadRules = ReadRoadRulesOrNone(data, file, level.route);
  // Comes last because the section is checked against the level's road and stops. The pointer is
  // set even when there are no cinematics, and copies of the level share the one object.
  level.cinematics = std::make_shared<const LevelCinematics>(LoadLevelCinematics(data, level));
  return level;
}

LevelData FallbackLevel(int mode, int index, const BusData& bus) {
  LevelData level;
  level.file = "built-in level";
  level.mode = mode;
  level.index = index;
  level.reward = 100;
  // One seat is kept free: 10 seats give 3 passengers, 2 seats give 1. ReadBusData asks for at
  // least two seats, so the count does not drop to zero.
  level.passengers = std::min<int>(3, static_cast<int>(bus.seats.size()) - 1);
  level.route.corners = {{0.f, 0.f}, {0.f, 400.f}};
  level.start = {{0.f, 0.f, 15.f}, 0.f};
  // For the built-in bus 3.2 + 0.1 + 1 gives 4.3 m; with its centre at half of that the zone
  // stands on the road, 20 m long for a 12 m bus.
  const float zoneHeight = bus.size.y + bus.groundClearance + 1.f;
  const glm::vec3 zoneSize{8.f, zoneHeight, bus.size.z + 8.f};
  level.pickup.zone = engine::Bounds({0.f, zoneHeight * 0.5f, 100.f}, zoneSize);
  level.pickup.shelter = {{-8.5f, 0.f, 100.f}, 90.f};
  level.pickup.topCamera = {{14.f, 16.f, 90.f}, {0.f, 0.f, 100.f}};
  for (int i = 0; i < level.passengers; ++i)
    level.pickup.waiting.push_back({-7.f, 0.f, 101.5f - 3.f * static_cast<float>(i)});
  level.dropoff.zone = engine::Bounds({0.f, zoneHeight * 0.5f, 300.f}, zoneSize);
  level.dropoff.shelter = {{8.5f, 0.f, 300.f}, -90.f};
  level.dropoff.topCamera = {{14.f, 16.f, 290.f}, {0.f, 0.f, 300.f}};
  level.dropoff.homePaths = {{{7.f, 0.f, 304.f}, {14.f, 0.f, 312.f}}, {{7.f, 0.f, 296.f}, {14.f, 0.f, 288.f}}};
  level.checkpoints = {{0.f, 1.5f, 200.f}};
  return level;
}

BusData LoadBusData() {
  const std::optional<Json> file = LoadDataFile(kBusFile);
  if (!file) return DefaultBusData();
  std::string error;
  // A bus file that fails in any field is dropped whole; nothing of it is mixed into the built-in
  // bus.
  if (std::optional<BusData> bus = ReadBusData(*file, kBusFile, error)) return *bus;
  engine::Log::Error(error + "; using the built-in bus");
  return DefaultBusData();
}

ModeLevels LoadModeLevels(int mode, const BusData& bus) {
  ModeLevels out;
  // Runs parallel to out.levels: both grow by one for each file found, so an index means the same
  // in both.
  std::vector<bool> good;
  for (int index = 0; index < kMaxLevelsPerMode; ++index) {
    const std::string relative = std::string(kLevelsFolder) + "/" + LevelFileName(mode, index);
    std::error_code ec;
    // The first gap ends the search: with files 0, 1 and 3, level 3 is not read. Given the error
    // code, the test does not throw, and a failed one counts as missing.
    if (!std::filesystem::exists(AssetPath(relative), ec)) break;
    std::string error;
    std::optional<LevelData> level;
    if (const std::optional<Json> file = LoadDataFile(relative))
      level = ReadLevelData(*file, relative, mode, index, bus, error);
    else
      error = relative + ": cannot be read as JSON";
    if (!level) {
      out.problems.push_back(error);
      engine::Log::Error(error + "; level " + std::to_string(index) + " is left out");
    }
    good.push_back(level.has_value());
    // A bad file still takes its place in the list, so later levels keep their index.
    out.levels.push_back(level ? *level : FallbackLevel(mode, index, bus));
  }
  // A left-out index plays the mode's first good level, so the index still leads somewhere.
  std::optional<LevelData> firstGood;
  for (std::size_t i = 0; i < out.levels.size() && !firstGood; ++i)
    if (good[i]) firstGood = out.levels[i];
  for (std::size_t i = 0; i < out.levels.size(); ++i) {
    if (good[i] || !firstGood) continue;
    const int index = out.levels[i].index;
    out.levels[i] = *firstGood;
    // The copy carries its source's index, so it is set back: with 0 bad and 1 good, index 0 plays
    // level 1's data and still says 0.
    out.levels[i].index = index;
  }
  // True only when the file for index 0 was not found. `good` stays empty then, which does no harm
  // below, since that loop starts at 1 and there is one level.
  if (out.levels.empty()) {
    engine::Log::Error(std::string(kLevelsFolder) + ": no level files for mode " + std::to_string(mode) +
                       "; playing the built-in level");
    out.levels.push_back(FallbackLevel(mode, 0, bus));
  }
  // A replaced level repeats another's reward, so only neighbours read from their own files are
  // compared; the warning leaves the levels as they are.
  for (std::size_t i = 1; i < out.levels.size(); ++i)
    if (good[i] && good[i - 1] && out.levels[i].reward <= out.levels[i - 1].reward)
      engine::Log::Warning(out.levels[i].file + ": reward " + std::to_string(out.levels[i].reward) +
                           " does not grow from the level before (" + std::to_string(out.levels[i - 1].reward) + ")");
  return out;
}

}  // namespace scenes
