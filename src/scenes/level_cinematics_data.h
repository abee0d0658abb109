#pragma once

// The optional "cinematics" section of a level file: cut-scene zones with
// their camera shots, tunnels, rain zones (drops on the screen), a railway
// crossing with its train, and animals playing their named states.
//
//   "cinematics": {
//     "cutScenes": [{ "zone": {...}, "long": false, "sceneTime": 1.4, "stopBus": true,
//                     "shots": [{ "position", "lookAt", "hold", "blend" }, ...] }],
//     "tunnels":   [{ "zone": {...} }],
//     "rainZones": [{ "zone": {...} }],
//     "crossing":  { "at": [x, 0, z], "trainSpeed": 18, "sceneTime": 12, "stopZone": {...},
//                    "shots": [...] },
//     "animals":   [{ "animal": "Gorilla", "state": "IdleSeating", "position": [...], "heading": 0 }]
//   }
//
// Zones are world boxes ({ "center", "size" }). A bad section is reported by
// file and field and the level plays without it.

#include "platform/physics/bounds.h"
#include "scenes/level_data.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

// The railway of a crossing reaches this far each side of the road, and
// the train (engine and wagons) is this long.
inline constexpr float kCrossingRailReach = 120.f;  // m
inline constexpr float kCrossingTrainLength = 42.f; // m

struct LevelCutScene {
  engine::Bounds zone;
  bool isLong = false;     // the custom trigger: overlay first, then the shots
  float sceneTime = 1.4f;  // s; a long one defaults to 22
  bool stopBus = true;     // long ones only
  std::vector<LevelCameraShot> shots;
};

// A railway across the road: the rails run across the road's direction at
// `at`; the bus is held in `stopZone` (a long cut scene) while the train,
// starting at the railway's far end as the bus drives in, passes.
struct LevelCrossing {
  glm::vec3 at{0.f};
  float trainSpeed = 18.f;  // m/s
  float sceneTime = 12.f;   // s of the held cut scene
  engine::Bounds stopZone;
  std::vector<LevelCameraShot> shots;
};

struct LevelAnimal {
  std::string animal;  // an Animals name
  std::string state;   // one of that animal's states
  LevelPose pose;
};

struct LevelCinematics {
  std::vector<LevelCutScene> cutScenes;
  std::vector<engine::Bounds> tunnels;
  std::vector<engine::Bounds> rainZones;
  std::optional<LevelCrossing> crossing;
  std::vector<LevelAnimal> animals;

  bool empty() const {
    return cutScenes.empty() && tunnels.empty() && rainZones.empty() && !crossing && animals.empty();
  }
};

// Reads `section` (the value of "cinematics") and checks it against the
// level's road and stops. nullopt with `error` naming the file and field.
std::optional<LevelCinematics> ReadLevelCinematics(const nlohmann::json& section, std::string_view file,
                                                   const LevelData& level, std::string& error);

// The section of a level file's root, if any: a bad one is logged and left
// out, and the level plays without it.
LevelCinematics LoadLevelCinematics(const nlohmann::json& root, const LevelData& level);

}  // namespace scenes
