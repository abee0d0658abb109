/*
 * Builds a trigger box from a world box, and a cut scene's shot list that begins with a shared
 * opening shot.
 */
#include "scenes/level_cinematics_parts.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/physics/box_collider.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_shapes.h"

namespace scenes {

namespace {
// Held a moment on the driving view, then a blend away from the bus.
constexpr LevelCameraShot kFromDriving{{0.f, 5.f, -12.f}, {0.f, 1.5f, 0.f}, 0.2f, 1.2f};
}  // namespace

engine::GameObject* AddTriggerZone(engine::GameObject& parent, const std::string& name, const engine::Bounds& box) {
  engine::GameObject* zone = AddPoint(parent, name, box.center);
  // Only the size is set here, because the point itself already stands at the box's centre.
  auto* collider = zone->AddComponent<engine::BoxCollider>();
  collider->isTrigger = true;
  collider->size = box.size();
  return zone;
}

engine::BlendListCamera* AddCutSceneShots(engine::GameObject& holder, const std::vector<LevelCameraShot>& shots) {
  // The opening shot goes in front, so a scene with no shots of its own still has one.
  std::vector<LevelCameraShot> all{kFromDriving};
  all.insert(all.end(), shots.begin(), shots.end());
  return BuildShotList(holder, "cMListBlend", all);
}

}  // namespace scenes
