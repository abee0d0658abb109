#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kSceneFlowFile = "data/scene_flow.json";
// The scene the game opens with; nothing loads it by name.
inline constexpr const char* kSplashSceneName = "Splash";

// The texts and rates of the splash and the loading screens.
struct SceneFlowSettings {
  std::string splashTitle = "Bus Driving Game";
  std::string splashLoadingText = "Loading...";
  std::string loadingText = "Loading...";
  float loadingSpeed = 1.f;  // the loading screens' bar rate
};

// Reads the file's contents; a missing or bad value is logged and keeps its default.
SceneFlowSettings ReadSceneFlowSettings(const nlohmann::json& data);
// data/scene_flow.json, read once; the defaults when it is missing or bad.
const SceneFlowSettings& SceneFlowData();

// Every level scene: "City" or "OffRoad" followed by a weather's name.
std::vector<std::string> LevelSceneNames();

// Registers the scene chain in build order: the splash first (index 0), then
// "Profile" (index 1), the menus, the off-road intro, the weather picker, the
// level scenes and "OffroadController".
void RegisterSceneFlowScenes(engine::Engine& engine);

}  // namespace scenes
