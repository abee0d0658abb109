/*
 * Adds the cut scenes, tunnels, rain zones, level crossing and animals to levels whose managers
 * already exist. BuildLevelCinematics pairs each level's data with its manager by index, and
 * BuildForLevel hangs everything for that level under one "Cinematics" object below the manager.
 * The same weather is applied to every level, and it decides whether the rain triggers are made at
 * all. The game manager's level lists must therefore be filled before this runs.
 */
#include "scenes/level_cinematics_builder.h"

#include "level/cinematic_blend_trigger.h"
#include "level/cinematic_blend_trigger_custom.h"
#include "level/play_animation.h"
#include "level/screen_drops_handler.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/tunnel_rain_handler.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/kit/look.h"
#include "scenes/level_cinematics_parts.h"
#include "scenes/level_crossing_builder.h"
#include "scenes/level_route.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/level_weather.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr float kTunnelWall = 1.f;       // m thick
constexpr float kTunnelHeadroom = 7.f;   // m from the road to the roof

// The trigger zone and its shots share a holder, and the trigger component on the zone is what
// links them. A long scene gets the custom trigger, which also takes stopBus; the plain trigger is
// given the shots and the scene time alone.
void BuildCutScene(engine::GameObject& root, std::size_t i, const LevelCutScene& data) {
  engine::GameObject* holder = engine::GameObject::Create("CutScene " + std::to_string(i), &root);
  engine::GameObject* zone = AddTriggerZone(*holder, "Zone", data.zone);
  engine::BlendListCamera* shots = AddCutSceneShots(*holder, data.shots);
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
  // A square box counts as running along z, because the comparison is strict.
  const bool alongX = size.x > size.z;
  const float length = alongX ? size.x : size.z;
  // The opening is at least 1 m wider than the road on each side, even if the box is narrower. A
  // box 40 by 10 on a 12 m road gives max(10, 14) / 2 = 7, so the walls, 1 m thick, are centred
  // 7.5 m from the middle.
  const float halfAcross = std::max(alongX ? size.z : size.x, roadWidth + 2.f) * 0.5f;
  // The box's height is dropped, so the tunnel stands at y = 0 wherever the box's centre lies.
  const glm::vec3 ground{box.center.x, 0.f, box.center.z};
  const glm::vec3 across = alongX ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 wall = alongX ? glm::vec3(length, kTunnelHeadroom, kTunnelWall) : glm::vec3(kTunnelWall, kTunnelHeadroom, length);
  for (float side : {-1.f, 1.f})
    AddShape(*tunnel, side < 0.f ? "WallLeft" : "WallRight", engine::PrimitiveMesh::Box,
             ground + across * (side * (halfAcross + kTunnelWall * 0.5f)) + glm::vec3(0.f, kTunnelHeadroom * 0.5f, 0.f),
             wall, palette.rock);
  // Wide enough to reach the outer faces of both walls: 2 * (7 + 1) = 16 m when half the opening
  // is 7 m.
  const glm::vec3 roof = alongX ? glm::vec3(length, kTunnelWall, 2.f * (halfAcross + kTunnelWall))
                                : glm::vec3(2.f * (halfAcross + kTunnelWall), kTunnelWall, length);
  AddShape(*tunnel, "Roof", engine::PrimitiveMesh::Box, ground + glm::vec3(0.f, kTunnelHeadroom + kTunnelWall * 0.5f, 0.f),
           roof, palette.rock);
  // The bus's rain is on only in rainy weather; elsewhere the way out must not start it.
  if (weather.rain) AddTriggerZone(*tunnel, "RainStop", box)->AddComponent<game::TunnelRainHandler>();
}

void BuildAnimal(engine::GameObject& root, std::size_t i, const LevelAnimal& data) {
  const std::optional<game::Animals> kind = game::ParseAnimals(data.animal);
  int state = 0;
  // An unknown animal, or a state that its kind does not have, is skipped before any object is
  // created, so nothing half built is left in the scene.
  if (!kind || !game::ParseAnimalState(*kind, data.state, state)) return;
  struct Look {
    glm::vec3 body;
    glm::vec4 colour;
  };
  // Indexed by the numeric value of game::Animals, so the rows must follow the enum's order, and a
  // new animal needs a row here or the lookup runs past the end.
  static constexpr Look kLooks[] = {{{0.9f, 1.6f, 2.f}, {0.9f, 0.72f, 0.3f, 1.f}},
                                    {{0.5f, 0.8f, 1.2f}, {0.78f, 0.55f, 0.32f, 1.f}},
                                    {{1.1f, 1.5f, 0.9f}, {0.15f, 0.15f, 0.17f, 1.f}},
                                    {{1.3f, 1.5f, 2.6f}, {0.3f, 0.2f, 0.14f, 1.f}},
                                    {{1.2f, 1.3f, 2.1f}, {0.36f, 0.24f, 0.15f, 1.f}}};
  const Look& look = kLooks[static_cast<int>(*kind)];
  engine::GameObject* animal =
      AddPoint(root, data.animal + " " + std::to_string(i), data.pose.position, data.pose.heading);
  // The centre is half the body's height plus 0.4 m, which leaves room for legs: a 1.6 m body is
  // centred at 1.2 m.
  AddShape(*animal, "Body", engine::PrimitiveMesh::Capsule, {0.f, look.body.y * 0.5f + 0.4f, 0.f}, look.body,
           kit::Tinted(data.animal, look.colour));
  if (*kind == game::Animals::Girafe)
    AddShape(*animal, "Neck", engine::PrimitiveMesh::Cylinder, {0.f, 3.2f, 0.8f}, {0.3f, 1.6f, 0.3f},
             kit::Tinted(data.animal, look.colour));
  auto* animator = animal->AddComponent<engine::Animator>();
  auto* play = animal->AddComponent<game::PlayAnimation>();
  play->animals = *kind;
  play->m_animator = animator;
  // The parsed state is a plain number that has meaning only together with the kind, so it is cast
  // to that kind's own enum and stored in the matching field; the other animation fields keep
  // their defaults.
  switch (*kind) {
    case game::Animals::Girafe: play->gerafe_Animation = static_cast<game::Girafe_animations>(state); break;
    case game::Animals::Gazelle: play->gazelle_Animation = static_cast<game::Gazelle_Animation>(state); break;
    case game::Animals::Gorilla: play->gorilla_Animation = static_cast<game::Gorilla_Animation>(state); break;
    case game::Animals::Buffalo: play->buffalo_Animation = static_cast<game::Buffalo_Animation>(state); break;
    case game::Animals::Bear: play->bear_Animation = static_cast<game::Bear_Animation>(state); break;
  }
}

void BuildForLevel(game::TLevelManager* manager, const LevelData& level, const LevelWeather& weather) {
  // Levels without a manager or without cinematics get no "Cinematics" object.
  if (!manager || !level.cinematics || level.cinematics->empty()) return;
  const LevelCinematics& data = *level.cinematics;
  const LevelPalette palette = LevelPalette::For(level.mode);
  engine::GameObject* root = engine::GameObject::Create("Cinematics", &manager->gameObject());
  for (std::size_t i = 0; i < data.cutScenes.size(); ++i) BuildCutScene(*root, i, data.cutScenes[i]);
  for (std::size_t i = 0; i < data.tunnels.size(); ++i)
    BuildTunnel(*root, i, data.tunnels[i], level.route.width, weather, palette);
  // Without rain these zones are left out, as there would be no drops on the screen to handle.
  if (weather.rain)
    for (std::size_t i = 0; i < data.rainZones.size(); ++i)
      AddTriggerZone(*root, "RainZone " + std::to_string(i), data.rainZones[i])
          ->AddComponent<game::ScreenDropsHandler>();
  if (data.crossing) BuildLevelCrossing(*root, *data.crossing, level.route, palette);
  if (!data.animals.empty()) {
    engine::GameObject* animals = engine::GameObject::Create("Animals", root);
    for (std::size_t i = 0; i < data.animals.size(); ++i) BuildAnimal(*animals, i, data.animals[i]);
  }
}

}  // namespace

void BuildLevelCinematics(const game::TGameManager& manager, const LevelSceneContent& content,
                          const LevelWeather& weather) {
  // Stops at the shorter of the two lists: three sets of content for five managers leave the last
  // two levels as they are. The index is the only link, so both lists must be in the same order.
  for (std::size_t i = 0; i < content.cityLevels.size() && i < manager.CityLevels.size(); ++i)
    BuildForLevel(manager.CityLevels[i].get(), content.cityLevels[i], weather);
  for (std::size_t i = 0; i < content.offRoadLevels.size() && i < manager.levels.size(); ++i)
    BuildForLevel(manager.levels[i].get(), content.offRoadLevels[i], weather);
}

}  // namespace scenes
