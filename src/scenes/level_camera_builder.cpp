/*
 * Creates the cameras of a level scene and the objects that steer, cull and sequence them.
 * BuildLevelCameras comes first, because the culling and driving helpers take pointers from the
 * LevelCameras it returns. Just the driving camera is left active; the others are built switched
 * off and wait for other code to turn them on. BuildShotList stands apart from these and can serve
 * any parent that needs a blended series of shots.
 */
#include "scenes/level_camera_builder.h"

#include "ads/gadsme_init.h"
#include "menus/camera_angle.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_listener.h"
#include "platform/media/camera.h"
#include "platform/media/render_texture.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/camera_brain.h"
#include "platform/packages/camera_blend/virtual_camera.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "render/camera_culling.h"
#include "render/camera_layer_culling.h"
#include "render/quality_profile_query.h"
#include "scenes/level_shapes.h"
#include "scenes/scenery_build.h"

namespace scenes {

namespace {

constexpr float kFarPlane = 800.f;
constexpr float kCloseRange = 100.f;   // m the top-down and photo cameras see
constexpr float kCloseProps = 60.f;    // m of their small props (cars, cones, rocks)
// The top-down picture, drawn into a texture that the HUD shows.
constexpr int kTopDownWidth = 480, kTopDownHeight = 270;

// Makes a root object, active on return. Three cameras share the main tag, so the caller switches
// off the two that must not compete with the driving camera at the start.
engine::Camera* CameraObject(const std::string& name, bool main) {
  engine::GameObject* o = engine::GameObject::Create(name);
  if (main) o->tag = engine::Camera::kMainCameraTag;
  auto* camera = o->AddComponent<engine::Camera>();
  camera->farClipPlane = kFarPlane;
  return camera;
}

}  // namespace

LevelCameras BuildLevelCameras() {
  LevelCameras c;
  engine::Camera* driving = CameraObject("rccCam", true);
  c.rccCam = &driving->gameObject();
  c.rccCam->AddComponent<engine::AudioListener>();
  c.rcc_Camera = c.rccCam->AddComponent<engine::VehicleCamera>();
  auto* shake = c.rccCam->AddComponent<engine::TweenAnimation>();
  shake->id = "shakeCamera";
  shake->effect = engine::TweenEffect::ShakePosition;
  shake->strength = {0.3f, 0.3f, 0.f};
  shake->duration = 0.4f;
  // The shake waits to be played; with autoplay it would run as the scene starts.
  shake->autoplay = false;
  c.rccCamShake = shake;

  c.staticCam = &CameraObject("staticCam", true)->gameObject();
  // The position must come first, since the turn is worked out from it: 30 m up and 30 m back from
  // the origin gives a view 45 degrees down.
  c.staticCam->transform().SetPosition({0.f, 30.f, -30.f});
  c.staticCam->transform().LookAt({0.f, 0.f, 0.f});
  c.staticCam->SetActive(false);

  engine::Camera* cine = CameraObject("cineCam", true);
  cine->gameObject().AddComponent<engine::CameraBrain>();
  c.cineCam = &cine->gameObject();
  c.cineCam->SetActive(false);

  c.topDownCam = CameraObject("topDownCam", false);
  c.topDownCam->targetTexture = std::make_shared<engine::RenderTexture>(kTopDownWidth, kTopDownHeight);
  c.topDownCam->targetTexture->name = "top_down_camera";
  c.topDownCam->depth = 1.f;
  c.topDownCam->gameObject().SetActive(false);

  c.ChallanCamera = CameraObject("ChallanCamera", false);
  c.ChallanCamera->depth = 2.f;
  c.ChallanCamera->gameObject().SetActive(false);
  return c;
}

void AddCameraCulling(const LevelCameras& cameras, game::TGameManager& manager) {
  auto* layers = engine::GameObject::Create("CameraLayerCulling")->AddComponent<game::CameraLayerCulling>();
  // The board is looked up at each call and not here, because the level manager may not be chosen
  // yet. Both pointers are tested, and the answer is null until there is a level with a board.
  engine::Ref<game::TGameManager> game = &manager;
  layers->levelInPlayBoard = [game]() -> engine::GameObject* {
    return game && game->levelManager ? game->levelManager->gadsmeObject.get() : nullptr;
  };
  layers->gameObject().AddComponent<game::QualityProfileQuery>()->culling = layers;

  auto* close = engine::GameObject::Create("CameraCulling")->AddComponent<game::Kestle::CameraCulling>();
  // These two cameras keep the 800 m far plane from CameraObject; the shorter ranges come from
  // this component, 100 m in general and 60 m for the prop layer.
  close->cameras = {cameras.topDownCam, cameras.ChallanCamera};
  close->defaultDistance = kCloseRange;
  close->layerDatas = {{kLayerProp, kCloseProps}};
}

void AddDrivingCameraHelpers(const LevelCameras& cameras) {
  auto* angle = cameras.rccCam->AddComponent<game::camera_angle>();
  angle->rcc_camera = cameras.rcc_Camera;
  // The chase view of a bus: the vehicle camera's own distance and height
  // (high behind it, over the roof at the road ahead) suit it.
  angle->camera_distance = cameras.rcc_Camera->chaseDistance;
  angle->camera_height = cameras.rcc_Camera->chaseHeight;

  auto* adverts = engine::GameObject::Create("GadsmeInit")->AddComponent<game::GadsmeInit>();
  adverts->mainCamera = cameras.rccCam->GetComponent<engine::Camera>();
}

engine::BlendListCamera* BuildShotList(engine::GameObject& parent, const std::string& name,
                                       const std::vector<LevelCameraShot>& shots) {
  engine::GameObject* root = engine::GameObject::Create(name, &parent);
  auto* list = root->AddComponent<engine::BlendListCamera>();
  // Each pass adds one camera child and one step, so camera i and step i describe the same shot;
  // keep the two in the same order and number. With the name "gateCamBlend" and two shots the
  // children are "gateCamBlend 0" and "gateCamBlend 1".
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const LevelCameraShot& shot = shots[i];
    AddLookingPoint(*root, name + " " + std::to_string(i), shot.position, shot.lookAt)
        ->AddComponent<engine::VirtualCamera>();
    engine::BlendListStep step;
    step.hold = shot.hold;
    step.blend.time = shot.blend;
    list->steps.push_back(step);
  }
  // Switched off once complete, so the sequence does not start until someone activates this
  // object. An empty shot list still gives a valid, inactive list without steps.
  root->SetActive(false);
  return list;
}

}  // namespace scenes
