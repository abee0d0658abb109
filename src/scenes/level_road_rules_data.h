#pragma once

// A level's road rules, from the optional "roadRules" section of its level
// file: road-sign zones, speed cameras with the police stop each arms,
// checkpoint groups shown one ring at a time, and a countdown.
//
//   "roadRules": {
//     "signs": [{"at": [x, y, z], "sign": 1}],
//     "speedCameras": [{"at": [x, y, z], "policeStop": [x, y, z]}],
//     "checkpointGroups": [{"rings": [[x, y, z], ...]}],
//     "countdown": {"seconds": 120}
//   }
//
// Signs, cameras and police stops stand on straight stretches of the road and
// face the way the bus drives there; a police stop lies further along the
// road than its camera. A bad section is reported by file and field and the
// level plays without its road rules.

#include "scenes/level_route.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

struct RoadSignZone {
  glm::vec3 at{0.f};
  int sign = 0;  // the sign number, 0 to 12
};

struct SpeedCamera {
  glm::vec3 at{0.f};
  glm::vec3 policeStop{0.f};
};

struct RoadRulesData {
  std::vector<RoadSignZone> signs;
  std::vector<SpeedCamera> speedCameras;
  std::vector<std::vector<glm::vec3>> checkpointGroups;
  std::optional<float> countdownSeconds;

  bool empty() const {
    return signs.empty() && speedCameras.empty() && checkpointGroups.empty() && !countdownSeconds;
  }
};

// Depths along the road of the zones the builder places (m).
inline constexpr float kSignZoneDepth = 4.f;
inline constexpr float kSpeedCameraZoneDepth = 3.f;
inline constexpr float kPoliceZoneDepth = 6.f;
inline constexpr float kRoadRuleZoneHeight = 5.f;
// How much further along the road than its camera a police stop must lie (m).
inline constexpr float kPoliceStopMinimumLead = 30.f;

// Reads the "roadRules" section of a level file's contents against its road.
// No section gives empty rules. A bad one gives nullopt and `error`, which
// names the file and the field.
std::optional<RoadRulesData> ReadRoadRules(const nlohmann::json& level, std::string_view file, const LevelRoute& route,
                                           std::string& error);

// The same, logging a bad section and answering empty rules for it.
RoadRulesData ReadRoadRulesOrNone(const nlohmann::json& level, std::string_view file, const LevelRoute& route);

// A road-rule zone: a box `depth` long centred on a point of a straight
// stretch, across the road, and the way the road runs there.
struct RoadRuleZoneBox {
  engine::Bounds box;
  glm::vec3 forward{0.f, 0.f, 1.f};
};
// Nullopt when `at` is not on a straight stretch with room for the box.
std::optional<RoadRuleZoneBox> RoadRuleZone(const LevelRoute& route, const glm::vec3& at, float depth);

}  // namespace scenes
