/*
 * Builds the two places where a level's bus stops, one for picking passengers up and one for
 * setting them down. Each stop is a parent object with its passenger component, and under it go a
 * trigger zone with a road marking, an approach trigger, a shelter and a camera target. Positions
 * come from the level data, and the route tells which way the road runs through a zone. The
 * finished points are stored in the component for the game code to use.
 */
#include "scenes/level_stop_builder.h"

#include "level/t_drop_passengers_point.h"
#include "level/t_pick_passengers_point.h"
#include "platform/core/game_object.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_events.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace scenes {

namespace {

// Serves both as the marking's thickness and as the height of its centre, so the slab reaches from
// 0.01 to 0.03 and clears a road surface at height 0.
constexpr float kMarkingHeight = 0.02f;

// The shelter: a back wall, a roof on two posts and a bench, facing the road.
void Shelter(engine::GameObject& stop, const LevelPose& pose, const LevelPalette& palette) {
  // The pieces are placed relative to this point, whose +z side faces the road: the wall stands
  // behind at z = -1 and the bench just in front of it at -0.6.
  engine::GameObject* shelter = AddPoint(stop, "Shelter", pose.position, pose.heading);
  AddShape(*shelter, "Wall", engine::PrimitiveMesh::Box, {0.f, 1.3f, -1.f}, {5.f, 2.6f, 0.15f}, palette.shelter);
  AddShape(*shelter, "Roof", engine::PrimitiveMesh::Box, {0.f, 2.7f, 0.f}, {5.4f, 0.12f, 2.4f}, palette.roof);
  AddShape(*shelter, "Bench", engine::PrimitiveMesh::Box, {0.f, 0.45f, -0.6f}, {4.f, 0.1f, 0.5f}, palette.shelter);
}

engine::GameObject* TopCamTarget(engine::GameObject& stop, const LevelCameraShot& shot) {
  return AddLookingPoint(stop, "topCamPos", shot.position, shot.lookAt);
}

constexpr float kApproachLength = 35.f;  // m of road before a stop from which its top-down view shows

// The stop's zone and the road before it, where the top-down view helps the
// driver to draw up fully inside.
void BuildApproach(engine::GameObject& stop, const engine::Bounds& zone, const LevelData& level) {
  // Without a straight that holds the zone there is no single direction to extend it in, so the
  // stop gets no approach trigger.
  const std::optional<std::size_t> segment = level.route.StraightHolding(zone);
  if (!segment) return;
  const glm::vec3 back = -level.route.Direction(*segment) * kApproachLength;
  // The box joins the zone with a copy moved 35 m back against the driving direction. A zone from
  // z = 100 to 112 driven towards +z has its copy at 65 to 77, so the trigger covers 65 to 112.
  // Taking min and max per axis makes this work for either sign of the direction.
  const engine::Bounds box =
      engine::Bounds::FromMinMax(glm::min(zone.min(), zone.min() + back), glm::max(zone.max(), zone.max() + back));
  // The object is left unturned, so the box size can go straight into the collider; BuildZone
  // turns its object and has to convert the size first.
  engine::GameObject* approach = AddPoint(stop, "StopApproach", box.center);
  auto* collider = approach->AddComponent<engine::BoxCollider>();
  collider->isTrigger = true;
  collider->size = box.size();
  approach->AddComponent<engine::TriggerEvents>();
}

}  // namespace

engine::GameObject& BuildZone(engine::GameObject& parent, const std::string& name, const std::string& tag,
                              const engine::Bounds& box, const LevelData& level, const LevelPalette& palette) {
  const std::optional<std::size_t> segment = level.route.StraightHolding(box);
  // A zone that lies on no single straight falls back to facing +z.
  const glm::vec3 forward = segment ? level.route.Direction(*segment) : glm::vec3(0.f, 0.f, 1.f);
  engine::GameObject* zone = AddPoint(parent, name, box.center, DirectionHeading(forward));
  zone->tag = tag;
  // The collider's own size is across x along z; turned with the object it fills the world box.
  const glm::vec3 size = box.size();
  // For a road along x the object is turned a quarter, so its own z runs along the world's x and
  // the two lengths change places. A box 12 long in x and 4 in z gets a local size of 4 by 12.
  // This relies on straights that run along x or z.
  const glm::vec3 local = forward.x != 0.f ? glm::vec3(size.z, size.y, size.x) : size;
  auto* collider = zone->AddComponent<engine::BoxCollider>();
  collider->isTrigger = true;
  collider->size = local;
  // The zone object sits at the middle of the box, so subtracting that height brings the marking
  // down to the road: with a centre at 1.5 the local y is -1.48, which ends up at 0.02. As a child
  // of the zone, the marking appears and disappears with it.
  AddShape(*zone, "Marking", engine::PrimitiveMesh::Box, {0.f, -box.center.y + kMarkingHeight, 0.f},
           {local.x, kMarkingHeight, local.z}, palette.zone);
  return *zone;
}

game::TPickPassengersPoint& BuildPickupStop(engine::GameObject& level, const LevelData& data,
                                            const LevelPalette& palette) {
  engine::GameObject* stop = engine::GameObject::Create("busstop", &level);
  auto* point = stop->AddComponent<game::TPickPassengersPoint>();
  BuildZone(*stop, "PickZone", "Pick_Passengers", data.pickup.zone, data, palette);
  BuildApproach(*stop, data.pickup.zone, data);
  Shelter(*stop, data.pickup.shelter, palette);
  // Waiting passengers face the road, as the shelter does.
  for (std::size_t i = 0; i < data.pickup.waiting.size(); ++i)
    point->p_Positions.push_back(
        AddPoint(*stop, "p_Positions " + std::to_string(i), data.pickup.waiting[i], data.pickup.shelter.heading));
  point->topCamPos = TopCamTarget(*stop, data.pickup.topCamera);
  return *point;
}

game::TDropPassengersPoint& BuildDropStop(engine::GameObject& level, const LevelData& data,
                                          const LevelPalette& palette) {
  engine::GameObject* stop = engine::GameObject::Create("dropPoint", &level);
  auto* point = stop->AddComponent<game::TDropPassengersPoint>();
  // The stop and its zone carry the same name, so the zone is best reached through
  // point->dropPoint rather than by searching for "dropPoint".
  engine::GameObject& zone = BuildZone(*stop, "dropPoint", "Drop_Passengers", data.dropoff.zone, data, palette);
  // Only the zone and its marking are switched off; the shelter and the approach trigger belong to
  // the stop and stay active.
  zone.SetActive(false);
  point->dropPoint = &zone;
  BuildApproach(*stop, data.dropoff.zone, data);
  Shelter(*stop, data.dropoff.shelter, palette);
  // At this stop p_Positions holds walking paths, one for each home path and in the same order,
  // whereas the pick-up stop's list holds single standing points.
  for (std::size_t i = 0; i < data.dropoff.homePaths.size(); ++i) {
    auto* path = engine::GameObject::Create("p_Positions " + std::to_string(i), stop)->AddComponent<engine::WaypointPath>();
    path->localPoints = data.dropoff.homePaths[i];
    point->p_Positions.push_back(path);
  }
  point->topCamPos = TopCamTarget(*stop, data.dropoff.topCamera);
  return *point;
}

}  // namespace scenes
