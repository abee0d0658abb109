#pragma once

#include "scenes/level_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

// Everything a level scene is built from: the bus and both modes' levels.
// Every level scene holds the levels of both modes (inactive), so whatever
// mode and level the menus saved, the game manager finds its level object.
struct LevelSceneContent {
  BusData bus;
  std::vector<LevelData> cityLevels;
  std::vector<LevelData> offRoadLevels;
};

// The content from assets/data/levels, read once per run.
const LevelSceneContent& LoadedLevelContent();

// A level scene's mode (0 City, 1 OffRoad) and weather from its name
// ("CitySnow"); false for a name that is not a level scene.
bool ParseLevelSceneName(std::string_view sceneName, int& mode, std::string& weather);

// Builds a level scene: the weather's sky, light and fog; the ground; the
// cameras; the bus with its stop logic; "Levels" with one inactive level
// object per level ("CityLevels i", "levels i", after the game manager's two
// arrays); "GameManager" with the TGameManager; the HUD; and the overlay that
// adds "OffroadController". An unknown weather is logged and plays "Sunny".
void BuildLevelScene(engine::Scene& scene, int mode, const std::string& weather, const LevelSceneContent& content);

}  // namespace scenes
