#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// Buildings (City) or trees and rocks (OffRoad) set back from the kerbs
// along every straight, clear of the stops; looks only, nothing to collide
// with. Placement follows the road, so every run builds the same level.
void BuildLevelDressing(engine::GameObject& level, const LevelData& data, const LevelPalette& palette);

}  // namespace scenes
