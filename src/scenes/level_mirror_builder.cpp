#include "scenes/level_mirror_builder.h"

#include "level/rear_view_mirror.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/render_texture.h"
#include "platform/ui/image.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_data.h"
#include "scenes/scenery_build.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace scenes {

namespace {

using kit::Place;

constexpr glm::vec2 kPictureSize{400.f, 105.f};
// Low resolution: a quarter of the picture's canvas size is plenty for a glance back.
constexpr int kTextureWidth = 256, kTextureHeight = 68;
constexpr float kFieldOfView = 24.f;  // vertical degrees; about 80 across
constexpr float kFarPlane = 70.f;
// The mirror sees the road and what is near it: the scenery drops out much
// sooner than in the main view, since each thing drawn costs about the same
// however small it is on the screen.
struct LayerReach {
  int layer;
  float metres;
};
constexpr LayerReach kLayerReach[] = {
    {kLayerLandmark, 70.f}, {kLayerTree, 35.f}, {kLayerStreet, 30.f}, {kLayerProp, 40.f}, {kLayerSmall, 1.f}};
// Each picture costs about as much as a quarter of the main view in the
// software renderer, most of it the same however little it draws: one frame
// in four (15 a second at 60) keeps the frame rate and is enough for a glance back.
constexpr int kRenderEvery = 4;
constexpr float kLookDown = 9.f;  // degrees, so the road behind fills the lower half

}  // namespace

game::RearViewMirror& BuildMirrorPicture(engine::GameObject& parent) {
  engine::GameObject* holder = kit::Build(parent, kit::PanelDef{.name = "RearViewMirror"});
  auto* mirror = holder->AddComponent<game::RearViewMirror>();
  engine::Image* picture = kit::Build(*holder, kit::ImageDef{.name = "rearViewMirror",
                                                             .place = Place::At(kit::kTop, {0.f, -270.f}, kPictureSize),
                                                             .active = false});
  // A mirror shows the world the other way round.
  picture->gameObject().transform().localScale = {-1.f, 1.f, 1.f};
  mirror->picture = &picture->gameObject();
  return *mirror;
}

void AddMirrorCamera(engine::GameObject& bus, const BusData& data, game::RearViewMirror& mirror) {
  engine::GameObject* eye = engine::GameObject::Create("mirrorCam", &bus);
  eye->transform().localPosition = {0.f, data.groundClearance + data.size.y + 0.3f, -data.size.z * 0.5f - 0.3f};
  eye->transform().localRotation = glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f)) *
                                   glm::angleAxis(glm::radians(kLookDown), glm::vec3(1.f, 0.f, 0.f));
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->farClipPlane = kFarPlane;
  for (const LayerReach& reach : kLayerReach)
    camera->layerCullDistances[static_cast<std::size_t>(reach.layer)] = reach.metres;
  camera->depth = 1.f;
  camera->targetTexture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight);
  camera->targetTexture->name = "rear_view_mirror";
  camera->SetEnabled(false);  // the mirror switches it on for the frames it draws
  mirror.mirrorCamera = camera;
  mirror.renderEvery = kRenderEvery;
  if (mirror.picture)
    if (auto* image = mirror.picture->GetComponent<engine::Image>()) image->texture = camera->targetTexture;
}

}  // namespace scenes
