#pragma once

// The optional "scenery" section of a level file: what the scenery builder
// cannot guess from the road. Every value has a default, so a level without
// the section still gets scenery, laid out from the road and a seed made
// from the level's mode and index.
//
//   "scenery": {
//     "seed": 1303,                 // another seed, another look
//     "density": 1.0,               // 0.25 to 2: how close the pieces stand
//     "rivers": [ { "crossing": [x, z], "width": 10 } ]
//   }
//
// A river runs across the road at right angles where it crosses it, under a
// bridge; the crossing must be on a straight stretch, clear of the stops.

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace scenes {

class LevelJson;
struct LevelData;

struct LevelRiver {
  glm::vec2 crossing{0.f};  // x, z on the road
  float width = 10.f;       // m of water, bank to bank
};

struct LevelScenery {
  std::optional<std::uint32_t> seed;  // none: made from the mode and index
  float density = 1.f;
  std::vector<LevelRiver> rivers;

  // The seed the layout uses.
  std::uint32_t SeedFor(int mode, int index) const;
};

// Reads "scenery" (when present) into `level.scenery` and checks the rivers
// against the road and the stops; a problem is kept in `in`. The road must
// have passed its own checks first.
void ReadLevelScenery(LevelJson& in, const nlohmann::json& root, LevelData& level);

}  // namespace scenes
