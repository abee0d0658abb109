/*
 * Assembles one level as an object tree and hands back its manager with the parts wired in.
 * BuildLevelObject copies the reward, intro and review settings, has the road, stops and fuel
 * station built by their own builders, and stores what those return in the manager. The stop views
 * and the plan read these pointers back, so they have to come after the stops. Top-down views are
 * driven by events: trigger and deactivation callbacks ask the manager to show or drop them. The
 * level is switched off as the last step before it is returned.
 */
#include "scenes/level_object_builder.h"

#include "level/static_camera_spot.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_fuel_station.h"
#include "level/t_level_manager.h"
#include "level/t_pick_passengers_point.h"
#include "platform/core/activation_events.h"
#include "platform/core/game_object.h"
#include "platform/physics/trigger_events.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/physics/box_collider.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_data.h"
#include "scenes/level_fuel_builder.h"
#include "scenes/level_plan.h"
#include "scenes/level_road_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/level_stop_builder.h"
#include "scenes/level_stop_dressing_builder.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

namespace {

constexpr float kRingHeight = 4.f;   // m of the coin's trigger above the road
constexpr float kRingDepth = 1.f;    // m along the road
constexpr float kCoinSize = 1.8f;    // m across the coin

// The way the road runs at a distance along the centre line.
glm::vec3 DirectionAt(const std::vector<LevelRoute::Sample>& line, float distance) {
  // Takes the first stretch whose end reaches the distance: with samples at 0, 1 and 2 m, a
  // distance of 1.5 gives the direction from the second sample to the third.
  for (std::size_t k = 0; k + 1 < line.size(); ++k)
    if (line[k + 1].distance >= distance) {
      const glm::vec3 d = line[k + 1].position - line[k].position;
      // Two samples on the same spot have no direction, and normalizing them would divide by zero,
      // so the search moves on to the next stretch.
      if (glm::length(d) > 0.f) return glm::normalize(d);
    }
  // Reached when the distance lies past the last sample or the line has fewer than two samples;
  // callers still get a unit vector.
  return {0.f, 0.f, 1.f};
}

void BuildCheckPoints(engine::GameObject& level, const LevelData& data, const LevelPalette& palette) {
  engine::GameObject* root = engine::GameObject::Create("CheckPoints", &level);
  const std::vector<LevelRoute::Sample> line = data.route.CentreLine(1.f);
  for (std::size_t i = 0; i < data.checkpoints.size(); ++i) {
    const glm::vec3 at = data.checkpoints[i];
    const glm::vec3 d = DirectionAt(line, data.route.DistanceOf(at));
    // The ring stands at half the trigger's height, so the box centred on it spans 0 to 4 m. The
    // coin's offset takes those 2 m off again: a checkpoint at y = 1.5 puts the coin at -0.5
    // within the ring.
    engine::GameObject* ring =
        AddPoint(*root, "CheckPoint " + std::to_string(i), {at.x, kRingHeight * 0.5f, at.z}, DirectionHeading(d));
    ring->tag = "CheckPoint";
    auto* trigger = ring->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    // Half a metre stays free at each side: a 10 m road gets a trigger 9 m wide.
    trigger->size = {data.route.width - 1.f, kRingHeight, kRingDepth};
    // A coin standing up, facing the bus.
    engine::GameObject* coin = AddShape(*ring, "Coin", engine::PrimitiveMesh::Cylinder, {0.f, at.y - kRingHeight * 0.5f, 0.f},
                                        {kCoinSize, 0.05f, kCoinSize}, palette.coin);
    // The cylinder's axis starts upright; a quarter turn about x lays it along the ring's heading,
    // so the flat face looks down the road.
    coin->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
  }
}

// Needs the pick-up and drop-off stops already stored in the manager, as it follows both pointers
// without a test.
void AddPlan(engine::GameObject& level, const LevelData& data, const game::TLevelManager& manager) {
  auto* plan = level.AddComponent<LevelPlan>();
  plan->centreLine = data.route.CentreLine(2.f);
  plan->roadWidth = data.route.width;
  auto add = [&](LevelPlan::StopKind kind, engine::GameObject* zone, const engine::Bounds& box) {
    plan->stops.push_back({kind, zone, box, data.route.DistanceOf(box.center)});
  };
  add(LevelPlan::StopKind::Pickup, manager.busstop->gameObject().Find("PickZone"), data.pickup.zone);
  // BuildLevelObject sets the station when data.fuel holds a value, so testing the pointer also
  // covers reading the optional.
  if (manager.fuelStation) add(LevelPlan::StopKind::Fuel, manager.fuelStation->fueltriggerObject.get(), data.fuel->zone);
  add(LevelPlan::StopKind::Dropoff, manager.dropPoint->dropPoint.get(), data.dropoff.zone);
}

// The static camera watches the level from high above the middle of its stops.
void AddStaticCameraSpot(engine::GameObject& level, const LevelData& data) {
  auto* spot = level.AddComponent<game::StaticCameraSpot>();
  // With zones centred at (0, 0, 0) and (100, 0, 200), the camera looks at (50, 0, 100) from (15,
  // 55, 65).
  const glm::vec3 middle = (data.pickup.zone.center + data.dropoff.zone.center) * 0.5f;
  spot->lookAt = {middle.x, 0.f, middle.z};
  spot->position = spot->lookAt + glm::vec3(-35.f, 55.f, -35.f);
}

// A stop's top-down view shows while the bus draws up to a stop still to be
// made, and goes when its zone is used up or the bus has driven past.
void BindStopView(engine::GameObject& stop, engine::GameObject* zone, engine::GameObject* view,
                  game::TLevelManager& level, void (game::TLevelManager::*show)(engine::GameObject*)) {
  engine::GameObject* approach = stop.Find("StopApproach");
  auto* events = approach ? approach->GetComponent<engine::TriggerEvents>() : nullptr;
  // A stop without an approach trigger or a zone gets no callbacks and so no view.
  if (!events || !zone) return;
  engine::Ref<engine::GameObject> stopZone = zone, target = view;
  // The zone is tested on each entry, not at binding time, so a bus returning to a finished stop
  // does not bring the view up again.
  events->onEnter.AddBound(&level, [&level, stopZone, target, show] {
    if (stopZone && stopZone->activeSelf()) (level.*show)(target.get());
  });
  events->onExit.AddBound(&level, [&level] { level.DeactiveTopDownCam(); });
  // Covers a bus still inside the approach when the zone is used up, before an exit event has
  // come.
  zone->AddComponent<engine::ActivationEvents>()->onDisabled.AddBound(&level, [&level] { level.DeactiveTopDownCam(); });
}

}  // namespace

game::TLevelManager& BuildLevelObject(engine::GameObject& parent, const std::string& name, const LevelData& data,
                                      const LevelPalette& palette) {
  engine::GameObject* level = engine::GameObject::Create(name, &parent);
  auto* manager = level->AddComponent<game::TLevelManager>();
  manager->levelReward = data.reward;
  manager->introSceneTime = data.introTime;
  manager->showInappReview = data.askReview;

  BuildLevelRoad(*level, data, palette);
  manager->startPos = AddPoint(*level, "startPos", data.start.position, data.start.heading);
  manager->busstop = &BuildPickupStop(*level, data, palette);
  if (data.fuel) {
    game::TFuelStation& station = BuildFuelStation(*level, data, palette);
    manager->fuelStation = &station;
    // The pump's top-down picture goes when the refuelling scene does, at a full tank.
    station.fuelFillingScene->AddComponent<engine::ActivationEvents>()->onDisabled.AddBound(
        manager, [manager] { manager->DeactiveTopDownCam(); });
  }
  manager->dropPoint = &BuildDropStop(*level, data, palette);
  BindStopView(manager->busstop->gameObject(), manager->busstop->gameObject().Find("PickZone"),
               manager->busstop->topCamPos.get(), *manager, &game::TLevelManager::ActiveBusStopCam);
  BindStopView(manager->dropPoint->gameObject(), manager->dropPoint->dropPoint.get(),
               manager->dropPoint->topCamPos.get(), *manager, &game::TLevelManager::ActiveDropPointCam);
  BuildCheckPoints(*level, data, palette);
  AddStopDressing(*level, data, palette, *manager);
  // Without intro shots no list object is made and the manager's field is left untouched.
  if (!data.introShots.empty()) manager->startBlendList = BuildShotList(*level, "startBlendList", data.introShots);
  AddPlan(*level, data, *manager);
  AddStaticCameraSpot(*level, data);
  level->SetActive(false);
  return *manager;
}

}  // namespace scenes
