/*
 * Lays out the opening screen as two full-screen pages under one canvas, a title page and a
 * loading page, with their texts taken from the scene flow data. The persistent services are built
 * before any of the scene's own objects. The finished pages and the loading bar are then handed to
 * Splash_handler, with only the title page left visible.
 */
#include "scenes/splash_scene.h"

#include "menus/splash_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/persistent_services.h"
#include "scenes/scene_flow_registry.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

constexpr glm::vec4 kTextColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kTitleColor{1.f, 0.82f, 0.1f, 1.f};
constexpr glm::vec4 kTitleBarColor{0.05f, 0.07f, 0.14f, 0.6f};
constexpr glm::vec4 kBusPaint{1.f, 0.76f, 0.1f, 1.f};

// The image gets a sprite but no colour, so it keeps the component's default tint.
engine::GameObject* FullScreen(const std::string& name, engine::GameObject& parent, const std::string& backdrop) {
  auto* o = engine::GameObject::Create(name, &parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  o->AddComponent<engine::Image>()->sprite = backdrop;
  return o;
}

// A decoration picture placed by its centre.
void Picture(const std::string& name, engine::GameObject& parent, const std::string& sprite, glm::vec2 centre,
             glm::vec2 size, glm::vec4 color) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = centre;
  rect->sizeDelta = size;
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // Decoration only: it must not catch presses.
  image->raycastTarget = false;
}

// Each text is centred across the page, so only its height is passed in. The label is returned so
// the caller can change its colour, as the title does.
engine::Text* Label(const std::string& name, engine::GameObject& parent, const std::string& text, float y,
                    int fontSize) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = {0.f, y};
  rect->sizeDelta = {1600.f, 160.f};
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = kTextColor;
  label->raycastTarget = false;
  return label;
}

}  // namespace

void BuildSplashScene(engine::Scene&) {
  const SceneFlowSettings& settings = SceneFlowData();
  BuildPersistentServices();

  // The tag, not the name, marks this as the scene's main camera.
  engine::GameObject::Create("Main Camera")->tag = "MainCamera";
  engine::GameObject* canvas = BuildSceneCanvas();

  engine::GameObject* splash = FullScreen("splash", *canvas, "backdrop_day");
  // Made before the title and at the same height, 250, so the text is drawn over the bar.
  Picture("TitleBar", *splash, "panel", {0.f, 250.f}, {1200.f, 200.f}, kTitleBarColor);
  Label("Title", *splash, settings.splashTitle, 250.f, 110)->color = kTitleColor;
  Picture("BusPicture", *splash, "bus_side", {0.f, -320.f}, {620.f, 240.f}, kBusPaint);

  // Created after the splash page, so it lies on top of it once it is active.
  engine::GameObject* loadingPanel = FullScreen("loadingPanel", *canvas, "backdrop_dusk");
  Picture("BusPicture", *loadingPanel, "bus_side", {0.f, -150.f}, {520.f, 200.f}, kBusPaint);
  Label("LoadingText", *loadingPanel, settings.splashLoadingText, -300.f, 48);
  engine::Image* bar = BuildLoadingBar(*loadingPanel);
  // Switched off only after its contents are in place, so the scene opens on the title page.
  loadingPanel->SetActive(false);

  // Stands on its own object outside both pages, so hiding either one does not stop it. Its fields
  // are filled after AddComponent returns, so it cannot rely on them while it is being added.
  auto* handler = engine::GameObject::Create("Splash_handler")->AddComponent<game::Splash_handler>();
  handler->splash = splash;
  handler->loadingPanel = loadingPanel;
  handler->filler_image = bar;
}

}  // namespace scenes
