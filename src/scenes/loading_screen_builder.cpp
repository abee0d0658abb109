/*
 * Builds UI canvases and the loading visuals that go on them: a backdrop, a bus picture, a line of
 * text and a bar whose fill starts at zero. Both loaders share one panel layout; one is a panel on
 * a canvas the caller supplies, the other a root object with a canvas of its own. Each hands the
 * bar's fill image to the component it adds, and the text comes from the scene flow settings.
 */
#include "scenes/loading_screen_builder.h"

#include "menus/controller_activator.h"
#include "menus/load_scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/scene_flow_registry.h"

#include <glm/glm.hpp>

namespace scenes {

namespace {

constexpr glm::vec4 kScreenColor{0.05f, 0.07f, 0.12f, 1.f};
constexpr glm::vec4 kFrameColor{0.2f, 0.22f, 0.28f, 1.f};
constexpr glm::vec4 kBusPaint{1.f, 0.76f, 0.1f, 1.f};
constexpr glm::vec2 kBarSize{1200.f, 44.f};
// The picture and the text are placed relative to this, so moving the bar moves all three: with
// -380 the picture's centre comes out at -80 and the text's at -300.
constexpr float kBarY = -380.f;  // from the screen's centre
constexpr int kOverlaySortingOrder = 50;

// The panel every loader shows: a screen that takes every tap, a line of text, the bar.
engine::Image* BuildLoadingPanelContent(engine::GameObject& panel, const std::string& text) {
  auto* screen = panel.AddComponent<engine::Image>();
  screen->color = kScreenColor;
  screen->sprite = "backdrop_dark";
  kit::Build(panel, kit::ImageDef{.name = "BusPicture",
                                  .place = kit::Place::Centred({0.f, kBarY + 300.f}, {560.f, 215.f}),
                                  .color = kBusPaint,
                                  .sprite = "bus_side"});
  kit::Build(panel, kit::TextDef{.name = "LoadingText",
                                 .place = kit::Place::Centred({0.f, kBarY + 80.f}, {1200.f, 80.f}),
                                 .text = text,
                                 .fontSize = 48});
  return BuildLoadingBar(panel);
}

}  // namespace

engine::GameObject* BuildSceneCanvas(const std::string& name, int sortingOrder) {
  auto* canvasObject = engine::GameObject::Create(name);
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  canvasObject->AddComponent<engine::RectTransform>();
  return canvasObject;
}

engine::Image* BuildLoadingBar(engine::GameObject& parent) {
  engine::Image* frame = kit::Build(
      parent,
      kit::ImageDef{.name = "LoadingBar", .place = kit::Place::Centred({0.f, kBarY}, kBarSize), .color = kFrameColor});
  // The fill is a child of the frame, and the fill is what gets returned, because the loaders
  // drive it through their filler_image.
  engine::Image* fill =
      kit::Build(frame->gameObject(), kit::ImageDef{.name = "filler_image", .color = kit::palette::kGauge});
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->SetFillAmount(0.f);
  return fill;
}

game::LoadSceneManager* BuildLoadingScreen(engine::GameObject& canvas, const std::string& name) {
  const SceneFlowSettings& settings = SceneFlowData();
  engine::GameObject* screen = kit::Build(canvas, kit::PanelDef{.name = name, .active = false});
  engine::Image* bar = BuildLoadingPanelContent(*screen, settings.loadingText);

  auto* manager = screen->AddComponent<game::LoadSceneManager>();
  // The panel is still inactive here, so the bar and the speed are in place before any screen
  // activates it.
  manager->filler_image = bar;
  manager->speed = settings.loadingSpeed;
  return manager;
}

game::ControllerActivator* BuildControllerActivator() {
  auto* root = engine::GameObject::Create("ControllerActivator");
  auto* activator = root->AddComponent<game::ControllerActivator>();

  auto* overlay = engine::GameObject::Create("loading", root);
  overlay->AddComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder;
  overlay->AddComponent<engine::RectTransform>();
  // Unlike the panel of BuildLoadingScreen, this overlay is not switched off here; the activator
  // holds it.
  activator->loading = overlay;
  activator->filler_image = BuildLoadingPanelContent(*overlay, SceneFlowData().loadingText);
  return activator;
}

}  // namespace scenes
