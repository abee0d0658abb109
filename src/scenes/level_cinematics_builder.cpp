#include "scenes/level_cinematics_builder.h"

#include "level/ai_train_triggerevent.h"
#include "level/cinematic_blend_trigger.h"
#include "level/cinematic_blend_trigger_custom.h"
#include "level/play_animation.h"
#include "level/screen_drops_handler.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/tunnel_rain_handler.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/camera_track_cart.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/level_route.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/level_weather.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

// The shot a cut scene opens on; the trigger moves it to the driving view.
constexpr LevelCameraShot kFromDriving{{0.f, 5.f, -12.f}, {0.f, 1.5f, 0.f}, 0.2f, 1.2f};
constexpr float kTunnelWall = 1.f;       // m thick
constexpr float kTunnelHeadroom = 7.f;   // m from the road to the roof
constexpr float kRailGauge = 1.5f;       // m
constexpr float kRailReach = kCrossingRailReach;
constexpr float kBellDistance = 60.f;    // m before the road where the train rings the bell
constexpr float kClearDistance = 45.f;   // m past the road where it has cleared the crossing
constexpr int kWagons = 3;
constexpr float kWagonLength = kCrossingTrainLength / kWagons;

std::shared_ptr<engine::Material> Paint(const std::string& name, glm::vec4 colour) {
  auto m = std::make_shared<engine::Material>(name);
  m->color = colour;
  return m;
}

engine::GameObject* TriggerZone(engine::GameObject& parent, const std::string& name, const engine::Bounds& box) {
  engine::GameObject* zone = AddPoint(parent, name, box.center);
  auto* collider = zone->AddComponent<engine::BoxCollider>();
  collider->isTrigger = true;
  collider->size = box.size();
  return zone;
}

// The cut scene's shots after the opening one, under the zone's holder.
engine::BlendListCamera* Shots(engine::GameObject& holder, const std::vector<LevelCameraShot>& shots) {
  std::vector<LevelCameraShot> all{kFromDriving};
  all.insert(all.end(), shots.begin(), shots.end());
  return BuildShotList(holder, "cMListBlend", all);
}

void BuildCutScene(engine::GameObject& root, std::size_t i, const LevelCutScene& data) {
  engine::GameObject* holder = engine::GameObject::Create("CutScene " + std::to_string(i), &root);
  engine::GameObject* zone = TriggerZone(*holder, "Zone", data.zone);
  engine::BlendListCamera* shots = Shots(*holder, data.shots);
  if (data.isLong) {
    auto* trigger = zone->AddComponent<game::CinematicBlendTriggerCustom>();
    trigger->cMListBlend = shots;
    trigger->sceneTime = data.sceneTime;
    trigger->stopBus = data.stopBus;
  } else {
    auto* trigger = zone->AddComponent<game::CinematicBlendTrigger>();
    trigger->cMListBlend = shots;
    trigger->sceneTime = data.sceneTime;
  }
}

// Walls each side of the road and a roof, along the box's longer side.
void BuildTunnel(engine::GameObject& root, std::size_t i, const engine::Bounds& box, float roadWidth,
                 const LevelWeather& weather, const LevelPalette& palette) {
  engine::GameObject* tunnel = engine::GameObject::Create("Tunnel " + std::to_string(i), &root);
  const glm::vec3 size = box.size();
  const bool alongX = size.x > size.z;
  const float length = alongX ? size.x : size.z;
  const float halfAcross = std::max(alongX ? size.z : size.x, roadWidth + 2.f) * 0.5f;
  const glm::vec3 ground{box.center.x, 0.f, box.center.z};
  const glm::vec3 across = alongX ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 wall = alongX ? glm::vec3(length, kTunnelHeadroom, kTunnelWall) : glm::vec3(kTunnelWall, kTunnelHeadroom, length);
  for (float side : {-1.f, 1.f})
    AddShape(*tunnel, side < 0.f ? "WallLeft" : "WallRight", engine::PrimitiveMesh::Box,
             ground + across * (side * (halfAcross + kTunnelWall * 0.5f)) + glm::vec3(0.f, kTunnelHeadroom * 0.5f, 0.f),
             wall, palette.rock);
  const glm::vec3 roof = alongX ? glm::vec3(length, kTunnelWall, 2.f * (halfAcross + kTunnelWall))
                                : glm::vec3(2.f * (halfAcross + kTunnelWall), kTunnelWall, length);
  AddShape(*tunnel, "Roof", engine::PrimitiveMesh::Box, ground + glm::vec3(0.f, kTunnelHeadroom + kTunnelWall * 0.5f, 0.f),
           roof, palette.rock);
  // The bus's rain is on only in rainy weather; elsewhere the way out must not start it.
  if (weather.rain) TriggerZone(*tunnel, "RainStop", box)->AddComponent<game::TunnelRainHandler>();
}

void BuildAnimal(engine::GameObject& root, std::size_t i, const LevelAnimal& data) {
  const std::optional<game::Animals> kind = game::ParseAnimals(data.animal);
  int state = 0;
  if (!kind || !game::ParseAnimalState(*kind, data.state, state)) return;
  struct Look {
    glm::vec3 body;
    glm::vec4 colour;
  };
  static constexpr Look kLooks[] = {{{0.9f, 1.6f, 2.f}, {0.9f, 0.72f, 0.3f, 1.f}},
                                    {{0.5f, 0.8f, 1.2f}, {0.78f, 0.55f, 0.32f, 1.f}},
                                    {{1.1f, 1.5f, 0.9f}, {0.15f, 0.15f, 0.17f, 1.f}},
                                    {{1.3f, 1.5f, 2.6f}, {0.3f, 0.2f, 0.14f, 1.f}},
                                    {{1.2f, 1.3f, 2.1f}, {0.36f, 0.24f, 0.15f, 1.f}}};
  const Look& look = kLooks[static_cast<int>(*kind)];
  engine::GameObject* animal =
      AddPoint(root, data.animal + " " + std::to_string(i), data.pose.position, data.pose.heading);
  AddShape(*animal, "Body", engine::PrimitiveMesh::Capsule, {0.f, look.body.y * 0.5f + 0.4f, 0.f}, look.body,
           Paint(data.animal, look.colour));
  if (*kind == game::Animals::Girafe)
    AddShape(*animal, "Neck", engine::PrimitiveMesh::Cylinder, {0.f, 3.2f, 0.8f}, {0.3f, 1.6f, 0.3f},
             Paint(data.animal, look.colour));
  auto* animator = animal->AddComponent<engine::Animator>();
  auto* play = animal->AddComponent<game::PlayAnimation>();
  play->animals = *kind;
  play->m_animator = animator;
  switch (*kind) {
    case game::Animals::Girafe: play->gerafe_Animation = static_cast<game::Girafe_animations>(state); break;
    case game::Animals::Gazelle: play->gazelle_Animation = static_cast<game::Gazelle_Animation>(state); break;
    case game::Animals::Gorilla: play->gorilla_Animation = static_cast<game::Gorilla_Animation>(state); break;
    case game::Animals::Buffalo: play->buffalo_Animation = static_cast<game::Buffalo_Animation>(state); break;
    case game::Animals::Bear: play->bear_Animation = static_cast<game::Bear_Animation>(state); break;
  }
}

// The railway across the road, its barriers and lights, the train and the
// held cut scene that sets it going.
void BuildCrossing(engine::GameObject& root, const LevelCrossing& data, const LevelRoute& route,
                   const LevelPalette& palette) {
  engine::GameObject* crossing = engine::GameObject::Create("Crossing", &root);
  const glm::vec3 roadDir = route.Direction(route.StraightHolding(engine::Bounds(data.at, {1.f, 1.f, 1.f})).value_or(0));
  const glm::vec3 railDir{roadDir.z, 0.f, -roadDir.x};
  const float railHeading = DirectionHeading(railDir);
  const glm::vec3 at{data.at.x, 0.f, data.at.z};
  const glm::vec3 start = at - railDir * kRailReach;

  auto steel = Paint("Rail", {0.45f, 0.45f, 0.48f, 1.f});
  for (float side : {-0.5f, 0.5f})
    AddShape(*crossing, side < 0.f ? "RailLeft" : "RailRight", engine::PrimitiveMesh::Box,
             at + roadDir * (side * kRailGauge) + glm::vec3(0.f, 0.06f, 0.f), {0.12f, 0.12f, 2.f * kRailReach}, steel,
             railHeading);

  auto* track = AddPoint(*crossing, "railPath", {0.f, 0.f, 0.f})->AddComponent<engine::WaypointPath>();
  track->localPoints = {start, at + railDir * kRailReach};

  // Arms across the road when down, upright when up; lights flash while the train is near.
  engine::GameObject* barriers = engine::GameObject::Create("Barriers", crossing);
  engine::GameObject* down = engine::GameObject::Create("BarrierDown", barriers);
  engine::GameObject* up = engine::GameObject::Create("BarrierUp", barriers);
  down->SetActive(false);
  engine::GameObject* lights = engine::GameObject::Create("WarningLights", crossing);
  lights->SetActive(false);
  auto stripes = Paint("Barrier", {0.95f, 0.2f, 0.15f, 1.f});
  const float halfRoad = route.width * 0.5f;
  for (float side : {-1.f, 1.f}) {
    const glm::vec3 post = at + roadDir * (side * 6.f) + railDir * (side * (halfRoad + 0.8f));
    AddShape(*barriers, side < 0.f ? "PostLeft" : "PostRight", engine::PrimitiveMesh::Box,
             post + glm::vec3(0.f, 0.6f, 0.f), {0.3f, 1.2f, 0.3f}, palette.kerb);
    AddShape(*down, side < 0.f ? "ArmLeft" : "ArmRight", engine::PrimitiveMesh::Box,
             post - railDir * (side * halfRoad * 0.5f) + glm::vec3(0.f, 1.1f, 0.f), {0.15f, 0.15f, halfRoad}, stripes,
             railHeading);
    AddShape(*up, side < 0.f ? "ArmLeft" : "ArmRight", engine::PrimitiveMesh::Box,
             post + glm::vec3(0.f, 1.2f + halfRoad * 0.5f, 0.f), {0.15f, halfRoad, 0.15f}, stripes);
    engine::GameObject* lamp = AddPoint(*lights, side < 0.f ? "LampLeft" : "LampRight", post + glm::vec3(0.f, 2.f, 0.f));
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = {1.f, 0.1f, 0.05f, 1.f};
    light->intensity = 1.5f;
    light->range = 12.f;
  }

  // The train rides the railway on a cart, its wagons behind the engine.
  engine::GameObject* train = engine::GameObject::Create("Train", crossing);
  train->tag = game::AiTrainTriggerevent::kAiTag;
  auto* body = train->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  auto* box = train->AddComponent<engine::BoxCollider>();
  box->size = {3.f, 4.f, kWagonLength};
  box->center = {0.f, 2.f, -kWagonLength * 0.5f};
  auto* cart = train->AddComponent<engine::CameraTrackCart>();
  cart->track = track;
  cart->speed = data.trainSpeed;
  auto livery = Paint("Train", {0.2f, 0.35f, 0.6f, 1.f});
  for (int w = 0; w < kWagons; ++w)
    AddShape(*train, w == 0 ? "Engine" : "Wagon " + std::to_string(w), engine::PrimitiveMesh::Box,
             {0.f, 2.2f, -kWagonLength * (static_cast<float>(w) + 0.5f)}, {3.f, 3.6f, kWagonLength - 1.f}, livery);
  train->transform().SetPosition(start);
  train->transform().SetEulerAngles({0.f, railHeading, 0.f});
  train->SetActive(false);

  engine::Ref<engine::GameObject> downRef = down, upRef = up, lightsRef = lights;
  auto* bell = TriggerZone(*crossing, "BellZone", engine::Bounds(at - railDir * kBellDistance, {6.f, 6.f, 6.f}))
                   ->AddComponent<game::AiTrainTriggerevent>();
  bell->onTriggerEnter.AddBound(bell, [downRef, upRef, lightsRef] {
    if (downRef) downRef->SetActive(true);
    if (upRef) upRef->SetActive(false);
    if (lightsRef) lightsRef->SetActive(true);
  });
  auto* clear = TriggerZone(*crossing, "ClearZone",
                            engine::Bounds(at + railDir * (kClearDistance + kWagons * kWagonLength), {6.f, 6.f, 6.f}))
                    ->AddComponent<game::AiTrainTriggerevent>();
  clear->onTriggerEnter.AddBound(clear, [downRef, upRef, lightsRef] {
    if (downRef) downRef->SetActive(false);
    if (upRef) upRef->SetActive(true);
    if (lightsRef) lightsRef->SetActive(false);
  });

  // The bus waits at the crossing while the camera watches the train go by.
  engine::GameObject* holder = engine::GameObject::Create("CutScene Crossing", crossing);
  auto* trigger = TriggerZone(*holder, "Zone", data.stopZone)->AddComponent<game::CinematicBlendTriggerCustom>();
  trigger->cMListBlend = Shots(*holder, data.shots);
  trigger->sceneTime = data.sceneTime;
  trigger->stopBus = true;
  engine::Ref<engine::GameObject> trainRef = train;
  trigger->onTriggerEnter.AddBound(trigger, [trainRef] {
    if (trainRef) trainRef->SetActive(true);
  });
}

void BuildForLevel(game::TLevelManager* manager, const LevelData& level, const LevelWeather& weather) {
  if (!manager || !level.cinematics || level.cinematics->empty()) return;
  const LevelCinematics& data = *level.cinematics;
  const LevelPalette palette = LevelPalette::For(level.mode);
  engine::GameObject* root = engine::GameObject::Create("Cinematics", &manager->gameObject());
  for (std::size_t i = 0; i < data.cutScenes.size(); ++i) BuildCutScene(*root, i, data.cutScenes[i]);
  for (std::size_t i = 0; i < data.tunnels.size(); ++i)
    BuildTunnel(*root, i, data.tunnels[i], level.route.width, weather, palette);
  if (weather.rain)
    for (std::size_t i = 0; i < data.rainZones.size(); ++i)
      TriggerZone(*root, "RainZone " + std::to_string(i), data.rainZones[i])
          ->AddComponent<game::ScreenDropsHandler>();
  if (data.crossing) BuildCrossing(*root, *data.crossing, level.route, palette);
  if (!data.animals.empty()) {
    engine::GameObject* animals = engine::GameObject::Create("Animals", root);
    for (std::size_t i = 0; i < data.animals.size(); ++i) BuildAnimal(*animals, i, data.animals[i]);
  }
}

}  // namespace

void BuildLevelCinematics(const game::TGameManager& manager, const LevelSceneContent& content,
                          const LevelWeather& weather) {
  for (std::size_t i = 0; i < content.cityLevels.size() && i < manager.CityLevels.size(); ++i)
    BuildForLevel(manager.CityLevels[i].get(), content.cityLevels[i], weather);
  for (std::size_t i = 0; i < content.offRoadLevels.size() && i < manager.levels.size(); ++i)
    BuildForLevel(manager.levels[i].get(), content.offRoadLevels[i], weather);
}

}  // namespace scenes
