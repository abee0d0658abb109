#pragma once

#include <string>

namespace scenes {

struct BusData;
struct LevelData;

// A field of a level file and what is wrong with it; empty message: fine.
struct LevelProblem {
  std::string field;
  std::string message;
};

// The layout checks a level must pass beyond its types: the road is a road,
// the bus starts on it, each zone lies on a straight axis-aligned stretch and
// holds the bus driving down the centre line, the stops come in order along
// the road with room between them, passengers wait beside the road in a
// queue behind where their walk to the bus starts and are fewer than the
// seats, coins lie on the road.
LevelProblem CheckLevelData(const LevelData& level, const BusData& bus);

// The seats and the door inside the body; each walking path ends at the door.
std::string CheckBusData(const BusData& bus);

}  // namespace scenes
