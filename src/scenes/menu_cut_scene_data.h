#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace scenes {

inline constexpr const char* kMenuCutSceneFile = "data/menu_cut_scene.json";

// One camera of an angle's blend list: where it stands, what it looks at,
// how long it holds and how long it blends into the next camera.
struct CutSceneShot {
  glm::vec3 position{8.f, 2.5f, -10.f};
  glm::vec3 lookAt{0.f, 1.5f, 0.f};
  float hold = 1.f;
  float blend = 1.f;
};

// One angle of the start cut scene: its cameras, the bus's paint, how long
// it lasts and the caption shown meanwhile (none when empty).
struct CutSceneAngleDefinition {
  std::vector<CutSceneShot> shots;
  glm::vec4 paint{0.96f, 0.76f, 0.12f, 1.f};
  float duration = 2.f;
  std::string caption;
};

struct MenuCutSceneDefinition {
  std::vector<CutSceneAngleDefinition> angles;
  // How long a caption fades in and out, seconds.
  float captionFade = 0.4f;
};

// The built-in angles, used when the file is missing or has no good angle.
MenuCutSceneDefinition DefaultMenuCutScene();
// The file's contents. A bad angle is logged and skipped; with none left the
// built-in angles are used.
MenuCutSceneDefinition ReadMenuCutScene(const nlohmann::json& data);
// data/menu_cut_scene.json, read once.
const MenuCutSceneDefinition& MenuCutSceneData();

}  // namespace scenes
