/*
 * Builds the opening screen: the shared services, a camera, a canvas with two full pictures, and
 * the handler that works them. The splash picture starts visible and the loading panel starts
 * inactive. The title and the loading text come from the scene flow data, and the handler gets
 * pointers to both panels and the bar once they exist.
 */
#include "scenes/splash_scene.h"

#include "menus/splash_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/kit/ui_widgets.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/persistent_services.h"
#include "scenes/scene_flow_registry.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using kit::Place;

constexpr glm::vec4 kTitleColor{1.f, 0.82f, 0.1f, 1.f};
// Used by both bus pictures, so the bus keeps its colour when the loading panel replaces the
// splash.
constexpr glm::vec4 kBusPaint{1.f, 0.76f, 0.1f, 1.f};

}  // namespace

void BuildSplashScene(engine::Scene&) {
  const SceneFlowSettings& settings = SceneFlowData();
  BuildPersistentServices();

  engine::GameObject::Create("Main Camera")->tag = "MainCamera";
  engine::GameObject* canvas = BuildSceneCanvas();

  engine::GameObject* splash =
      &kit::Build(*canvas, kit::ImageDef{.name = "splash", .sprite = "backdrop_day", .takesTaps = true})->gameObject();
  kit::BuildTitle(*splash, kit::TextDef{.name = "Title",
                                        .place = Place::Centred({0.f, 250.f}, {1600.f, 160.f}),
                                        .text = settings.splashTitle,
                                        .fontSize = 110,
                                        .color = kTitleColor}, {1200.f, 200.f});
  kit::Build(*splash, kit::ImageDef{.name = "BusPicture",
                                    .place = Place::Centred({0.f, -320.f}, {620.f, 240.f}),
                                    .color = kBusPaint,
                                    .sprite = "bus_side"});

  // A later sibling of the splash, so once activated it draws over the splash even if that is
  // still on.
  engine::GameObject* loadingPanel =
      &kit::Build(*canvas,
                  kit::ImageDef{.name = "loadingPanel", .sprite = "backdrop_dusk", .takesTaps = true, .active = false})
           ->gameObject();
  kit::Build(*loadingPanel, kit::ImageDef{.name = "BusPicture",
                                          .place = Place::Centred({0.f, -150.f}, {520.f, 200.f}),
                                          .color = kBusPaint,
                                          .sprite = "bus_side"});
  kit::Build(*loadingPanel, kit::TextDef{.name = "LoadingText",
                                         .place = Place::Centred({0.f, -300.f}, {1600.f, 160.f}),
                                         .text = settings.splashLoadingText,
                                         .fontSize = 48});
  // Built last on the panel, so it draws over the picture and the text; the returned image becomes
  // the handler's filler_image.
  engine::Image* bar = BuildLoadingBar(*loadingPanel);

  // The handler has its own object outside the canvas, so switching either panel off cannot switch
  // off the handler too.
  auto* handler = engine::GameObject::Create("Splash_handler")->AddComponent<game::Splash_handler>();
  handler->splash = splash;
  handler->loadingPanel = loadingPanel;
  handler->filler_image = bar;
}

}  // namespace scenes
