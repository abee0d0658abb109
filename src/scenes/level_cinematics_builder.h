#pragma once

namespace game {
class TGameManager;
}

namespace scenes {

struct LevelSceneContent;
struct LevelWeather;

// Puts each level's cinematics section into its level object, under
// "Cinematics": "CutScene i" (the zone with its trigger and the shots
// "cMListBlend"), "Tunnel i" (walls, roof, and in rainy weather the zone
// that stops the bus's rain), "RainZone i" (rainy weather only: drops on the
// screen), "Crossing" (rails, barriers, warning lights, the train tagged
// "AI" with its bell and all-clear zones, and the held cut scene that starts
// it) and "Animals". Levels without the section get nothing.
void BuildLevelCinematics(const game::TGameManager& manager, const LevelSceneContent& content,
                          const LevelWeather& weather);

}  // namespace scenes
