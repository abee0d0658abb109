#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kProfileFile = "data/profile.json";

// One avatar or country button: its picture (a sprite name) and its caption.
struct ProfileChoice {
  std::string sprite;
  std::string label;
};

struct ProfileSettings {
  std::vector<ProfileChoice> avatars;
  std::vector<ProfileChoice> countries;
  std::string nextSceneName = "MainMenu";
};

// The profile screens' contents. A bad entry is logged and skipped; a list
// left empty, or a bad scene name, takes the built-in value.
ProfileSettings ReadProfileSettings(const nlohmann::json& data);
// data/profile.json, read once.
const ProfileSettings& ProfileData();

// "Profile": the avatar, country and summary screens run by ProfileHandler,
// and the loading screen that leads on to the main menu.
void BuildProfileScene(engine::Scene& scene);

}  // namespace scenes
