/*
 * Puts a playable level together in an order where each step hands objects to the next.
 * BuildLevelScene sets up weather and ground, then makes the cameras and the bus, whose references
 * BuildGameManager copies into the manager. The level objects of both modes then fill the
 * manager's arrays, and the cinematics, scenery, traffic and road rules are given that manager, so
 * they have to come after. The bus's lamps and mirror camera are tied to HUD parts and wait for
 * the HUD.
 */
#include "scenes/level_scene_builder.h"

#include "level/city_activator.h"
#include "level/drive_recorder.h"
#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/rear_view_mirror.h"
#include "level/turn_indicators.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/media/camera.h"
#include "platform/packages/tweens/tween_animation.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/particle_system.h"
#include "platform/ui/image.h"
#include "scenes/bus_body_look.h"
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/level_bus_builder.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_cinematics_builder.h"
#include "scenes/level_drive_review_builder.h"
#include "scenes/level_hud_builder.h"
#include "scenes/level_indicator_builder.h"
#include "scenes/level_mirror_builder.h"
#include "scenes/level_object_builder.h"
#include "scenes/level_passenger_builder.h"
#include "scenes/level_road_rules_builder.h"
#include "scenes/level_scenery_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/level_traffic_builder.h"
#include "scenes/level_weather.h"
#include "scenes/loading_screen_builder.h"
#include "scenes/main_menu_scene.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

// Indexed by mode number: ParseLevelSceneName returns the position of the matching word as the
// mode, so the order can't change on its own.
constexpr const char* kModeWords[] = {"City", "OffRoad"};
constexpr float kGroundSize = 2600.f;  // m across, past the City skyline
constexpr float kCrowdLoopLength = 4.f;
// One paint per bus of the garage, by "SelectedVehicle".
void BuildLevels(engine::GameObject& root, const std::vector<LevelData>& levels, const std::string& prefix,
                 const LevelPalette& palette, std::vector<engine::Ref<game::TLevelManager>>& out) {
  // Appended in content order, so with `out` empty at the start the number in an object's name is
  // also its array index: "CityLevels 3" is out[3].
  for (std::size_t i = 0; i < levels.size(); ++i)
    out.push_back(&BuildLevelObject(root, prefix + " " + std::to_string(i), levels[i], palette));
}

// Creates the manager and hands it the cameras, the bus and its own helper objects. Its level
// arrays are left for BuildLevelScene to fill.
game::TGameManager& BuildGameManager(const LevelCameras& cameras, const LevelBusBody& bus, const LevelPalette& palette) {
  engine::GameObject* root = engine::GameObject::Create("GameManager");
  auto* manager = root->AddComponent<game::TGameManager>();
  manager->rccCam = cameras.rccCam;
  manager->rcc_Camera = cameras.rcc_Camera;
  manager->staticCam = cameras.staticCam;
  manager->rccCamShake = cameras.rccCamShake;
  manager->cineCam = cameras.cineCam;
  manager->topDownCam = cameras.topDownCam;
  manager->ChallanCamera = cameras.ChallanCamera;
  manager->busses = {bus.bus};
  manager->busMesh = bus.busMesh;
  manager->doorMesh = bus.doorMesh;
  // The paints of the garage's buses, so the bus bought is the bus driven.
  const std::vector<BusDefinition>& buses = BusListData();
  for (std::size_t i = 0; i < buses.size(); ++i)
    manager->busMat.push_back(kit::Repainted("BusPaint", "BusPaint " + std::to_string(i), buses[i].paint));
  manager->passengerPrefebs = BuildPassengerTemplates(palette);

  auto* vfx = engine::GameObject::Create("coinsCollectVfx", root)->AddComponent<engine::ParticleSystem>();
  // Neither this effect nor the crowd sound below starts by itself; once played, the burst runs a
  // single time for 0.6 s, while the crowd loops until stopped.
  vfx->main.playOnAwake = false;
  vfx->main.loop = false;
  vfx->main.duration = 0.6f;
  manager->coinsCollectVfx = vfx;
  auto* crowd = engine::GameObject::Create("CrowdwalkingLoop", root)->AddComponent<engine::AudioSource>();
  crowd->playOnAwake = false;
  crowd->loop = true;
  crowd->SetClip(engine::AudioClip::Create("CrowdWalking", kCrowdLoopLength));
  manager->CrowdwalkingLoop = crowd;
  return *manager;
}

}  // namespace

// Tries each mode word as a prefix and accepts the name only if the remainder is a known weather.
// "OffRoadSnow" fails on "City", matches "OffRoad" as mode 1 and leaves "Snow". Both outputs stay
// untouched when the answer is false.
bool ParseLevelSceneName(std::string_view sceneName, int& mode, std::string& weather) {
  for (int m = 0; m < 2; ++m) {
    const std::string_view word = kModeWords[m];
    if (sceneName.substr(0, word.size()) != word) continue;
    const std::string_view rest = sceneName.substr(word.size());
    if (!FindLevelWeather(rest)) continue;
    mode = m;
    weather = std::string(rest);
    return true;
  }
  return false;
}

const LevelSceneContent& LoadedLevelContent() {
  // The static's initialiser runs on the first call only, and later calls get the same object. The
  // bus is read first because both modes' levels are loaded against it.
  static const LevelSceneContent content = [] {
    LevelSceneContent c;
    c.bus = LoadBusData();
    c.cityLevels = LoadModeLevels(0, c.bus).levels;
    c.offRoadLevels = LoadModeLevels(1, c.bus).levels;
    return c;
  }();
  return content;
}

constexpr float kDriverSeatBehind = 1.f;  // m from the driver's eyes to the body's front face

void BuildLevelScene(engine::Scene& scene, int mode, const std::string& weather, const LevelSceneContent& content) {
  game::DriveRecorder::LevelBuilding();
  std::optional<LevelWeather> look = FindLevelWeather(weather);
  if (!look) {
    engine::Log::Error("level scene '" + scene.name() + "': no weather named '" + weather + "'; playing Sunny");
    look = FindLevelWeather("Sunny");
  }
  ApplyLevelWeather(*look);
  const LevelPalette palette = LevelPalette::For(mode);
  // The plane mesh is 10 m wide at scale 1, so a scale of 260 gives the 2600 m. It sits 5 cm low
  // to stay under surfaces laid at height 0.
  AddShape(*engine::GameObject::Create("Environment"), "Ground", engine::PrimitiveMesh::Plane, {0.f, -0.05f, 0.f},
           glm::vec3(kGroundSize / 10.f, 1.f, kGroundSize / 10.f), palette.ground);
  if (mode == 0) engine::GameObject::Create("CityActivator")->AddComponent<game::CityActivator>();

  const LevelCameras cameras = BuildLevelCameras();
  AddDrivingCameraHelpers(cameras);
  const LevelBusBody bus = BuildBusBody(content.bus);
  kit::ShowRouteBoard(*bus.bus, palette.routeBoard);
  // The driver's view from the seat, a metre behind the windscreen: the
  // bus's outside is left out of it, so the cabin and the road show.
  const BusData& busData = content.bus;
  // Measured from the bus's origin, halfway along the body: a bus 12 m long puts the eyes 6 - 1 =
  // 5 m forward, and one 3 m high with 0.4 m of clearance puts them 0.4 + 1.86 = 2.26 m up.
  cameras.rcc_Camera->driverSeat = {-0.7f, busData.groundClearance + busData.size.y * 0.62f,
                                    busData.size.z * 0.5f - kDriverSeatBehind};
  cameras.rcc_Camera->driverHiddenLayers = 1u << kBusOutsideLayer;
  AddBusStopParts(bus, content.bus);
  AddLevelWeatherEffects(*look, *bus.bus);

  game::TGameManager& manager = BuildGameManager(cameras, bus, palette);
  engine::GameObject* levels = engine::GameObject::Create("Levels");
  // Both lists are built whatever `mode` is, each with its own mode's palette; the scene's
  // `palette` only colours the ground, the route board and the passengers.
  BuildLevels(*levels, content.cityLevels, "CityLevels", LevelPalette::For(0), manager.CityLevels);
  BuildLevels(*levels, content.offRoadLevels, "levels", LevelPalette::For(1), manager.levels);
  BuildLevelCinematics(manager, content, *look);
  AddLevelScenery(manager, content);
  AddLevelTraffic(manager, content);

  // The HUD parts below are found by object path, spelling included; a path that finds nothing
  // skips its hookup and the build goes on.
  engine::GameObject& hud = BuildLevelHud(*engine::GameObject::Create("HUD"));
  // The HUD's top-down picture is what the top-down camera draws.
  if (engine::GameObject* picture = hud.Find("otherCanvas/topDownCamIamge"))
    picture->GetComponent<engine::Image>()->texture = cameras.topDownCam->targetTexture;
  if (engine::GameObject* indicators = hud.Find("TurnIndicators"))
    AddIndicatorLamps(*bus.bus, content.bus, *indicators->GetComponent<game::TurnIndicators>());
  if (engine::GameObject* mirror = hud.Find("otherCanvas/RearViewMirror"))
    AddMirrorCamera(*bus.bus, content.bus, *mirror->GetComponent<game::RearViewMirror>());
  BuildLevelRoadRules(manager, content);
  BuildDriveReview(hud, content.bus);
  BuildControllerActivator();
  AddCameraCulling(cameras, manager);
}

}  // namespace scenes
