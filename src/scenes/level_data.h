#pragma once

// What a level designer sets for a level: the road, the stops, the fuel
// station, the coins, the intro and the reward, read from
// assets/data/levels/<mode>_<index>.json, and the bus every level shares
// (assets/data/levels/bus.json). Every file is checked in full when it is
// read; a bad one is reported by file and field and left out.

#include "platform/physics/bounds.h"
#include "scenes/level_road_rules_data.h"
#include "scenes/level_route.h"
#include "scenes/level_scenery_data.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

struct LevelCinematics;

inline constexpr const char* kLevelsFolder = "data/levels";
inline constexpr const char* kBusFile = "data/levels/bus.json";
inline constexpr int kMaxLevelsPerMode = 10;

// A position and a heading about the vertical, in degrees (0 along +Z, 90 along +X).
struct LevelPose {
  glm::vec3 position{0.f};
  float heading = 0.f;
};

// A camera placed at `position` looking at `lookAt`; in a shot list it holds
// for `hold` seconds and then blends to the next shot over `blend` seconds.
struct LevelCameraShot {
  glm::vec3 position{0.f, 10.f, -10.f};
  glm::vec3 lookAt{0.f};
  float hold = 2.f;
  float blend = 2.f;
};

using LevelPoints = std::vector<glm::vec3>;

// A stop: its trigger zone (a world box on a straight stretch), the shelter
// beside the road, the top-down view, and for the pick-up the waiting
// positions, for the drop-off the ways home.
struct LevelStop {
  engine::Bounds zone;
  LevelPose shelter;
  LevelCameraShot topCamera;
  LevelPoints waiting;                 // pick-up: one per passenger
  std::vector<LevelPoints> homePaths;  // drop-off
};

struct LevelFuelStation {
  engine::Bounds zone;
  LevelPose pump;  // where the bus is parked to fill up
  LevelCameraShot topCamera;
};

// How busy the level's road is: cars and vans on it, people on its pavements.
struct LevelTrafficData {
  int vehicles = 0;
  int pedestrians = 0;
};

struct LevelData {
  std::string file;  // for messages
  int mode = 0;      // 0 City, 1 OffRoad
  int index = 0;
  int reward = 100;
  int passengers = 1;
  float introTime = 0.f;
  bool askReview = false;
  LevelRoute route;
  LevelPose start;
  LevelStop pickup;
  std::optional<LevelFuelStation> fuel;
  LevelStop dropoff;
  LevelPoints checkpoints;
  std::vector<LevelCameraShot> introShots;  // empty: the level has no intro
  RoadRulesData roadRules;                  // empty: the level has none
  // Cut scenes, tunnels, rain zones, crossing, animals (level_cinematics_data.h); null: none.
  std::shared_ptr<const LevelCinematics> cinematics;
  LevelScenery scenery;
  LevelTrafficData traffic;  // none when absent
};

// The bus of every level: its body box (standing `groundClearance` above the
// road), the door, the seats, and the two walking paths from the stop to the
// door, all in the bus's own space (+Z forward, +X right, the door side).
struct BusData {
  glm::vec3 size{2.5f, 3.2f, 12.f};
  float groundClearance = 0.1f;
  glm::vec3 door{1.25f, 0.f, 3.6f};
  LevelPoints seats;
  LevelPoints pathShort;
  LevelPoints pathLong;
  LevelCameraShot doorCamera;  // the door view of a stop, in the bus's space
};

// The built-in bus: 10 seats, door front right.
BusData DefaultBusData();
// Reads bus.json's contents; nullopt with `error` naming the field on a bad value.
std::optional<BusData> ReadBusData(const nlohmann::json& data, std::string_view file, std::string& error);

// Reads one level file's contents and checks it against the road and the bus.
std::optional<LevelData> ReadLevelData(const nlohmann::json& data, std::string_view file, int mode, int index,
                                       const BusData& bus, std::string& error);

// A straight road with both stops, used when a mode has no good level file.
LevelData FallbackLevel(int mode, int index, const BusData& bus);

// File name of a level: "city_0.json", "offroad_2.json".
std::string LevelFileName(int mode, int index);

// The levels of a mode, by index. Files are read from index 0 up to the first
// missing one; a bad file is logged with what to fix and its index plays the
// first good level of the mode instead, so every index a menu can store
// still has a level. A mode with no good file gets the fallback level.
struct ModeLevels {
  std::vector<LevelData> levels;
  std::vector<std::string> problems;  // one line per file left out
};
ModeLevels LoadModeLevels(int mode, const BusData& bus);
// bus.json, or the built-in bus (logged) when it is missing or bad.
BusData LoadBusData();

}  // namespace scenes
