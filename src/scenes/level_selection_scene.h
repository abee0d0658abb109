#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The level map "LevelSelection": the mode panel ("ModeClick 0" City,
// "ModeClick 1" OffRoad, the under-development notice, Back), the level panel
// with ten buttons "LevelBtnClick 0".."LevelBtnClick 9" and its Back
// ("LevelToModePAnel"), the coin counter and the loading screen.
void BuildLevelSelectionScene(engine::Scene& scene);

}  // namespace scenes
