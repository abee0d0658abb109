/*
 * Builds the start cut scene as one inactive tree and connects it to the menu. Each angle of the
 * data becomes a camera list, a bus paint and a duration for MenuCutScene, while the same
 * durations, added up, place the captions on a separate timeline. The two line up only while the
 * angles play in order from the start. The root is switched off last, after the camera, bus,
 * canvas and Skip button have been hung under it.
 */
#include "scenes/menu_cut_scene_builder.h"

#include "menus/main_menu.h"
#include "menus/menu_cut_scene.h"
#include "menus/subtitle_track.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/camera_brain.h"
#include "platform/packages/camera_blend/virtual_camera.h"
#include "platform/packages/cutscene/cut_scene_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_data.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/kit/ui_widgets.h"
#include "scenes/menu_cut_scene_data.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scenes {

namespace {

// Over the menu's canvas and under its loading screen.
constexpr int kCutSceneSortingOrder = 20;
constexpr float kCameraDepth = 5.f;
constexpr glm::vec4 kCaptionColor{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kSkipButton{300.f, 100.f};

// The bus the angles circle: a body and its door, each repainted per angle.
void BuildCutSceneBus(engine::GameObject& root, game::MenuCutScene& cutScene, glm::vec4 paint) {
  auto* bus = engine::GameObject::Create("CutSceneBus", &root);
  const kit::BusBody body =
      kit::BuildBusBody(*bus, LoadBusData(), kit::Repainted("BusPaint", "busMesh paint", paint),
                        kit::Repainted("DoorPaint", "doorMesh paint", paint));
  // MenuCutScene keeps the shell and the door separately so that both can be given the angle's
  // paint.
  cutScene.busMesh = body.shell;
  cutScene.doorMesh = body.door;
  cutScene.bus = bus;
  bus->SetActive(false);
}

// Turns an angle into a list object with one child camera per shot. No step names its camera:
// shots and steps are added in the same order, so step i belongs to child i. Any other child
// placed among the shots would upset that pairing.
engine::BlendListCamera* BuildAngleCameras(engine::GameObject& root, const std::string& name,
                                           const CutSceneAngleDefinition& angle) {
  auto* list = engine::GameObject::Create(name, &root)->AddComponent<engine::BlendListCamera>();
  for (std::size_t i = 0; i < angle.shots.size(); ++i) {
    const CutSceneShot& shot = angle.shots[i];
    auto* point = engine::GameObject::Create(name + " shot " + std::to_string(i), &list->gameObject());
    point->transform().localPosition = shot.position;
    // The aim is worked out from where the point stands, so the position has to be set first.
    point->transform().LookAt(shot.lookAt);
    point->AddComponent<engine::VirtualCamera>();
    engine::BlendListStep step;
    step.hold = shot.hold;
    step.blend.time = shot.blend;
    list->steps.push_back(step);
  }
  list->gameObject().SetActive(false);
  return list;
}

void BuildCutSceneCamera(engine::GameObject& root, game::MenuCutScene& cutScene) {
  auto* camera = engine::GameObject::Create("CutsceneCamera", &root);
  camera->tag = engine::Camera::kMainCameraTag;
  camera->AddComponent<engine::Camera>()->depth = kCameraDepth;
  // Moving from one angle to the next is a hard cut; the soft moves within an angle come from the
  // blend times of its steps.
  camera->AddComponent<engine::CameraBrain>()->defaultBlend.curve = engine::BlendCurve::Cut;
  camera->transform().localPosition = {6.f, 2.5f, -10.f};
  camera->transform().LookAt({0.f, 1.5f, 0.f});
  camera->SetActive(false);
  cutScene.CutsceneCamera = camera;
}

// The captions, one per angle, over the angle's time on the cut-scene player.
void BuildCaptions(engine::GameObject& root, engine::GameObject& canvas, const MenuCutSceneDefinition& data) {
  engine::Text* caption =
      kit::BuildSubtitle(canvas, kit::TextDef{.name = "subtitleText",
                                              .place = kit::Place::Centred({0.f, -380.f}, {1400.f, 110.f}),
                                              .text = "",
                                              .fontSize = 56});
  // The text starts fully transparent, so nothing shows before the first caption fades in to the
  // opaque colour given to its clip.
  caption->color = glm::vec4(glm::vec3(kCaptionColor), 0.f);
  auto* player = root.AddComponent<engine::CutScenePlayer>();
  auto& captions = player->timeline.AddTrack<game::SubtitleTrack>("Captions");
  captions.binding = caption;
  double start = 0.0;
  for (const CutSceneAngleDefinition& angle : data.angles) {
    if (!angle.caption.empty()) {
      // Capping the fade at half the angle keeps fade-in and fade-out from overlapping. With a
      // fade of 0.4, a 0.6 s angle gets 0.3 s each way, and a 2 s angle keeps the full 0.4 s.
      const double fade = std::min<double>(data.captionFade, angle.duration * 0.5);
      captions.AddSubtitle(start, angle.duration, angle.caption, kCaptionColor, fade, fade);
    }
    // Time moves on even for an angle without a caption. If a silent 2 s angle comes first, the
    // next caption still starts at 2.
    start += angle.duration;
  }
  // The length is set by hand so that a last angle without a caption still counts.
  player->timeline.SetFixedDuration(start);
}

}  // namespace

engine::GameObject* BuildMenuCutScene(engine::Scene&, game::MainMenu& menu) {
  const MenuCutSceneDefinition& data = MenuCutSceneData();
  auto* root = engine::GameObject::Create("StartCutScene");
  auto* cutScene = root->AddComponent<game::MenuCutScene>();
  cutScene->mainMenu = &menu;
  BuildCutSceneCamera(*root, *cutScene);
  // Needs at least one angle, which the data reader ensures by falling back to the built-in ones.
  // The bus starts in the first angle's paint.
  BuildCutSceneBus(*root, *cutScene, data.angles.front().paint);
  for (std::size_t i = 0; i < data.angles.size(); ++i) {
    const CutSceneAngleDefinition& angle = data.angles[i];
    game::CutSceneAngles entry;
    entry.camBlend = BuildAngleCameras(*root, "camBlend " + std::to_string(i), angle);
    entry.busMaterial = kit::Repainted("BusPaint", "angle " + std::to_string(i) + " paint", angle.paint);
    entry.blendDuration = angle.duration;
    cutScene->cutsceneAngles.push_back(entry);
  }

  // The canvas covers the menu while the cut scene plays, so nothing under it takes a tap but Skip.
  engine::GameObject* canvas = BuildSceneCanvas("CutSceneCanvas", kCutSceneSortingOrder);
  canvas->SetParent(root, false);
  // Built before the captions and Skip, so it lies under them; added later, it would take the taps
  // meant for Skip. It is fully clear but still catches them.
  kit::Build(*canvas, kit::ImageDef{.name = "cover", .color = kit::palette::kClear, .takesTaps = true});
  BuildCaptions(*root, *canvas, data);
  engine::Button* skip = kit::Build(
      *canvas, kit::ButtonDef{
                   .name = "skippBtn", .place = kit::Place::Centred({800.f, -450.f}, kSkipButton), .caption = "Skip"});
  skip->onClick.Add(&menu, &game::MainMenu::ClickSkippScene);
  // Skip starts hidden on its own, so activating the root does not reveal it; the menu does that
  // through skippBtn.
  skip->gameObject().SetActive(false);

  menu.StartCutScene = root;
  menu.skippBtn = &skip->gameObject();
  root->SetActive(false);
  return root;
}

}  // namespace scenes
