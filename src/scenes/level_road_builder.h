#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// The road of a level under its level object: a surface per segment and per
// turn, the centre line, kerbs (static solid boxes) along both sides of every
// straight and round the outside of every turn, and a kerb across each end,
// so the bus cannot leave the road. Returns the "Road" object.
engine::GameObject& BuildLevelRoad(engine::GameObject& level, const LevelData& data, const LevelPalette& palette);

}  // namespace scenes
