/*
 * Supplies the texts and bar speed of the splash and loading screens, and registers the game's
 * scenes in build order. ReadSceneFlowSettings starts from the defaults and replaces a value only
 * when the file's one passes its check; SceneFlowData caches that result for the whole run.
 * RegisterSceneFlowScenes loads the settings before it registers anything, and it expects an empty
 * scene list because position decides which scene opens the game.
 */
#include "scenes/scene_flow_registry.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "scenes/asset_paths.h"
#include "scenes/level_scene_registry.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/offroad_intro_scene.h"
#include "scenes/profile_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/weather_selection_scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string_view>

namespace scenes {

namespace {

using nlohmann::json;

constexpr const char* kModeNames[] = {"City", "OffRoad"};
constexpr const char* kWeatherNames[] = {"Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow"};
constexpr std::size_t kMaxTextLength = 200;
constexpr float kMaxLoadingSpeed = 100.f;

void Bad(std::string_view key, std::string_view expected) {
  engine::Log::Error(std::string(kSceneFlowFile) + ": '" + std::string(key) + "' must be " + std::string(expected) +
                     "; keeping the built-in value");
}

// A one-line text a player reads: printable, not too long.
bool IsShownText(const std::string& text) {
  if (text.size() > kMaxTextLength) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// An absent key leaves out untouched without a log line; only a value that is present and
// unsuitable is reported.
void ReadText(const json& section, std::string_view sectionName, const char* key, std::string& out) {
  if (!section.contains(key)) return;
  const json& value = section[key];
  const std::string where = std::string(sectionName) + "." + key;
  if (!value.is_string() || !IsShownText(value.get<std::string>()))
    Bad(where, "a text of one line, at most 200 characters");
  else
    out = value.get<std::string>();
}

const json& Section(const json& data, const char* key) {
  // Static, so the returned reference outlives the call. Callers find no keys in it and keep their
  // defaults without a special case.
  static const json empty = json::object();
  if (!data.contains(key)) return empty;
  if (!data[key].is_object()) {
    Bad(key, "an object");
    return empty;
  }
  return data[key];
}

}  // namespace

SceneFlowSettings ReadSceneFlowSettings(const json& data) {
  SceneFlowSettings s;
  if (!data.is_object()) {
    engine::Log::Error(std::string(kSceneFlowFile) + ": expected an object; using the built-in values");
    return s;
  }
  const json& splash = Section(data, "splash");
  ReadText(splash, "splash", "title", s.splashTitle);
  ReadText(splash, "splash", "loadingText", s.splashLoadingText);

  const json& loading = Section(data, "loadingScreen");
  ReadText(loading, "loadingScreen", "text", s.loadingText);
  if (loading.contains("speed")) {
    const json& speed = loading["speed"];
    // The type test must come first, since get<double> throws on a text. 0 is refused and 100 is
    // accepted.
    const bool ok = speed.is_number() && std::isfinite(speed.get<double>()) && speed.get<double>() > 0.0 &&
                    speed.get<double>() <= kMaxLoadingSpeed;
    if (ok)
      s.loadingSpeed = speed.get<float>();
    else
      Bad("loadingScreen.speed", "a number above 0 and at most 100");
  }
  return s;
}

// The file is read on the first call only; later calls return the same object.
const SceneFlowSettings& SceneFlowData() {
  static const SceneFlowSettings settings = [] {
    const std::optional<json> file = LoadDataFile(kSceneFlowFile);
    return file ? ReadSceneFlowSettings(*file) : SceneFlowSettings{};
  }();
  return settings;
}

// Two modes times six weathers give 12 names, grouped by mode, from "CitySunny" to "OffRoadSnow".
std::vector<std::string> LevelSceneNames() {
  std::vector<std::string> names;
  for (const char* mode : kModeNames)
    for (const char* weather : kWeatherNames) names.push_back(std::string(mode) + weather);
  return names;
}

void RegisterSceneFlowScenes(engine::Engine& engine) {
  engine::SceneManager& scenes = engine.scenes;
  // Only logs and then carries on, so the scenes are still registered, but at later indices.
  if (scenes.sceneCountInBuildSettings() != 0)
    engine::Log::Error("RegisterSceneFlowScenes: scenes are registered already, so the splash is not the first scene; "
                       "register the scene flow first");
  SceneFlowData();  // read at start-up, so a bad file is reported at once

  // The call order sets the build index: on an empty list the splash gets 0, Profile 1 and
  // WeatherSelection 5, with the level scenes following.
  scenes.RegisterScene(kSplashSceneName, BuildSplashScene);
  scenes.RegisterScene("Profile", BuildProfileScene);
  scenes.RegisterScene("MainMenu", BuildMainMenuScene);
  scenes.RegisterScene("LevelSelection", BuildLevelSelectionScene);
  scenes.RegisterScene("Off Road Intro Cut Scene", BuildOffroadIntroScene);
  scenes.RegisterScene("WeatherSelection", BuildWeatherSelectionScene);
  RegisterLevelScenes(engine);
}

}  // namespace scenes
