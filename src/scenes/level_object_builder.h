#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class TLevelManager;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// One level under `parent`: an inactive object `name` with its TLevelManager
// (reward, intro, review flag) and everything the level owns, so nothing of
// it exists until the game manager picks it: the road and its dressing, the
// bus's start "startPos", the stops, the fuel station, the coin rings
// "CheckPoints/CheckPoint i" (tagged "CheckPoint"), the intro shots
// "startBlendList" and the LevelPlan a driver follows.
game::TLevelManager& BuildLevelObject(engine::GameObject& parent, const std::string& name, const LevelData& data,
                                      const LevelPalette& palette);

}  // namespace scenes
