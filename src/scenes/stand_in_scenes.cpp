/*
 * Builds plain navigation screens from a scene name and a list of target scenes. StandIn lays out
 * the background, label, buttons and loading screen, and LoadSceneButton wires a tap to that
 * loading screen. The public builders mostly differ in the list they pass, whose order sets the
 * button positions.
 */
#include "scenes/stand_in_scenes.h"

#include "menus/load_scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/scene_flow_registry.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr glm::vec4 kBackgroundColor{0.16f, 0.2f, 0.26f, 1.f};
constexpr glm::vec2 kButtonSize{560.f, 90.f};
constexpr int kColumns = 3;
// Stays under the prompts canvas, which sorts at 100, so the disconnect panel still covers this
// overlay.
constexpr int kOverlaySortingOrder = 10;

// A button named after its binding: it names the scene and activates the loading screen.
void LoadSceneButton(engine::GameObject& parent, game::LoadSceneManager& loading, const std::string& target,
                     int position) {
  // Fills rows of three, left to right and then down. Position 4 is column 1 of row 1, so x = 0
  // and y = 120 - 120 = 0.
  const float x = (static_cast<float>(position % kColumns) - 1.f) * (kButtonSize.x + 40.f);
  const float y = 120.f - static_cast<float>(position / kColumns) * (kButtonSize.y + 30.f);
  engine::Button* button = kit::Build(
      parent, kit::ButtonDef{
                  .name = "LoadScene " + target, .place = kit::Place::Centred({x, y}, kButtonSize), .caption = target});
  game::LoadSceneManager* manager = &loading;
  // The target is captured by value because the caller's list is gone by the time of a tap. The
  // name is set before the activation, so the loading screen finds it ready when it wakes.
  button->onClick.AddBound(manager, [manager, target] {
    manager->nextSceneName = target;
    manager->gameObject().SetActive(true);
  });
}

// A screen with the scene's name, one button per scene it leads to, and its loading screen on top.
void StandIn(const std::string& sceneName, const std::vector<std::string>& leadsTo) {
  engine::GameObject* canvas = BuildSceneCanvas();
  kit::Build(*canvas, kit::ImageDef{.name = "Background", .color = kBackgroundColor, .takesTaps = true});
  kit::Build(*canvas, kit::TextDef{.name = "Label",
                                   .place = kit::Place::Centred({0.f, 360.f}, {1600.f, 120.f}),
                                   .text = sceneName + " (stand-in)",
                                   .fontSize = 72});
  engine::GameObject* buttons = kit::Build(*canvas, kit::PanelDef{.name = "Buttons"});

  // Built after the buttons' parent, so it draws over them and takes their taps.
  game::LoadSceneManager* loading = BuildLoadingScreen(*canvas);
  for (std::size_t i = 0; i < leadsTo.size(); ++i)
    LoadSceneButton(*buttons, *loading, leadsTo[i], static_cast<int>(i));
}

}  // namespace

void BuildProfileStandIn(engine::Scene& scene) { StandIn(scene.name(), {"MainMenu"}); }

void BuildMainMenuStandIn(engine::Scene& scene) { StandIn(scene.name(), {"LevelSelection"}); }

void BuildLevelSelectionStandIn(engine::Scene& scene) {
  StandIn(scene.name(), {"WeatherSelection", "Off Road Intro Cut Scene", "MainMenu"});
}

void BuildOffRoadIntroStandIn(engine::Scene& scene) { StandIn(scene.name(), {"WeatherSelection"}); }

void BuildWeatherSelectionStandIn(engine::Scene& scene) {
  // A copy of the level names, so adding the way back does not alter the source list.
  std::vector<std::string> leadsTo = LevelSceneNames();
  leadsTo.push_back("LevelSelection");
  StandIn(scene.name(), leadsTo);
}

void BuildLevelStandIn(engine::Scene& scene) {
  // The scene's own name is the restart button: it loads the same scene again.
  StandIn(scene.name(), {"MainMenu", scene.name()});
  BuildControllerActivator();
}

void BuildOffroadControllerStandIn(engine::Scene& scene) {
  // Has no background, buttons or loading screen, because it lies over a level. Its label spans y
  // 440 to 520, above the level's own label, which ends at 420.
  engine::GameObject* canvas = BuildSceneCanvas("OffroadControllerCanvas", kOverlaySortingOrder);
  kit::Build(*canvas, kit::TextDef{.name = "Label",
                                   .place = kit::Place::Centred({0.f, 480.f}, {1600.f, 80.f}),
                                   .text = scene.name() + " (stand-in)",
                                   .fontSize = 40});
}

}  // namespace scenes
