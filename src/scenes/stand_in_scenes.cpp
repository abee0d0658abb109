/*
 * Builds simple screens that let a player walk from scene to scene. StandIn lays out the common
 * part: canvas, background, title, loading screen and a grid of buttons, one per name in the list
 * it is given. A tap writes the button's target into the screen's one LoadSceneManager and
 * activates that object, so the buttons of a screen share one loading screen. The controller
 * overlay has no buttons and uses only a canvas and a label.
 */
#include "scenes/stand_in_scenes.h"

#include "menus/load_scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/scene_flow_registry.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr glm::vec4 kBackgroundColor{0.16f, 0.2f, 0.26f, 1.f};
constexpr glm::vec4 kButtonColor{0.16f, 0.55f, 0.92f, 1.f};
constexpr glm::vec4 kTextColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kButtonSize{560.f, 90.f};
constexpr int kColumns = 3;
constexpr int kOverlaySortingOrder = 10;

engine::GameObject* Centred(const std::string& name, engine::GameObject& parent, glm::vec2 offset, glm::vec2 size) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = offset;
  rect->sizeDelta = size;
  return o;
}

void Label(engine::GameObject& parent, const std::string& text, glm::vec2 offset, glm::vec2 size, int fontSize) {
  auto* label = Centred("Label", parent, offset, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = kTextColor;
  // On a button the label is as large as the button itself, so it must not catch the taps meant
  // for it.
  label->raycastTarget = false;
}

// A button named after its binding: it names the scene and activates the loading screen.
void LoadSceneButton(engine::GameObject& parent, game::LoadSceneManager& loading, const std::string& target,
                     int position) {
  // Fills rows of three around the middle column: position 0 lands at x = (0 - 1) * 600 = -600, y
  // = 120, and position 4 at x = 0, y = 120 - 1 * 120 = 0. The -1 centres three columns only, so
  // it has to change together with kColumns.
  const float x = (static_cast<float>(position % kColumns) - 1.f) * (kButtonSize.x + 40.f);
  const float y = 120.f - static_cast<float>(position / kColumns) * (kButtonSize.y + 30.f);
  engine::GameObject* o = Centred("LoadScene " + target, parent, {x, y}, kButtonSize);
  o->AddComponent<engine::Image>()->color = kButtonColor;
  auto* button = o->AddComponent<engine::Button>();
  Label(*o, target, {0.f, 0.f}, kButtonSize, 36);
  game::LoadSceneManager* manager = &loading;
  // The target is captured by value, because the caller's list is gone by the time of a tap. The
  // name is set before the activation, so code that runs on activation already finds it.
  button->onClick.AddBound(manager, [manager, target] {
    manager->nextSceneName = target;
    manager->gameObject().SetActive(true);
  });
}

// A screen with the scene's name, one button per scene it leads to, and its loading screen on top.
void StandIn(const std::string& sceneName, const std::vector<std::string>& leadsTo) {
  engine::GameObject* canvas = BuildSceneCanvas();
  auto* background = engine::GameObject::Create("Background", canvas);
  background->AddComponent<engine::RectTransform>()->Stretch();
  background->AddComponent<engine::Image>()->color = kBackgroundColor;
  Label(*canvas, sceneName + " (stand-in)", {0.f, 360.f}, {1600.f, 120.f}, 72);
  auto* buttons = engine::GameObject::Create("Buttons", canvas);
  buttons->AddComponent<engine::RectTransform>()->Stretch();

  // Built after the buttons' parent, so it draws over them and takes their taps.
  game::LoadSceneManager* loading = BuildLoadingScreen(*canvas);
  // The buttons come last because each needs the loading pointer. They go under the parent made
  // earlier, so the loading screen stays on top.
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
  std::vector<std::string> leadsTo = LevelSceneNames();
  leadsTo.push_back("LevelSelection");
  StandIn(scene.name(), leadsTo);
}

void BuildLevelStandIn(engine::Scene& scene) {
  // The level's own name as a target makes the second button a restart.
  StandIn(scene.name(), {"MainMenu", scene.name()});
  BuildControllerActivator();
}

void BuildOffroadControllerStandIn(engine::Scene& scene) {
  // The label spans y 440 to 520, clear of a level title at 300 to 420, so both can be read when
  // this scene is added to a level.
  engine::GameObject* canvas = BuildSceneCanvas("OffroadControllerCanvas", kOverlaySortingOrder);
  Label(*canvas, scene.name() + " (stand-in)", {0.f, 480.f}, {1600.f, 80.f}, 40);
}

}  // namespace scenes
