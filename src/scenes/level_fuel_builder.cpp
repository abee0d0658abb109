/*
 * Builds a level's fuel stop and hands its parts to the TFuelStation script: the trigger zone,
 * camera places, pump, sounds and the worker's scene. The positions of the pump, its cameras and
 * the worker's path are worked out from the pose of the parked bus, so moving that pose moves them
 * all. Both the zone and the scene start switched off. Once the scene is switched on, the worker
 * walks his path, and reaching its end calls StartFueling on the station.
 */
#include "scenes/level_fuel_builder.h"

#include "level/t_fuel_station.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/path_walk_animator.h"
#include "platform/packages/paths/waypoint_path.h"
#include "scenes/bus_body_look.h"
#include "scenes/fuel_pump_builder.h"
#include "scenes/kit/look.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"
#include "scenes/level_stop_builder.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

namespace {

// Clip lengths: the gauge fills over the filling sound.
constexpr float kStartSoundLength = 1.f;
constexpr float kFillingSoundLength = 4.f;
constexpr float kEndingSoundLength = 1.f;
constexpr float kWorkerSpeed = 1.6f;  // m/s

}  // namespace

game::TFuelStation& BuildFuelStation(engine::GameObject& level, const LevelData& data, const LevelPalette& palette) {
  // The level must have a fuel station: data.fuel is read here without a test.
  const LevelFuelStation& fuel = *data.fuel;
  engine::GameObject* root = engine::GameObject::Create("fuelStation", &level);
  auto* station = root->AddComponent<game::TFuelStation>();

  engine::GameObject& zone = BuildZone(*root, "fueltriggerObject", "Fuel", fuel.zone, data, palette);
  zone.SetActive(false);
  station->fueltriggerObject = &zone;
  station->topCamPos = AddLookingPoint(*root, "topCamPos", fuel.topCamera.position, fuel.topCamera.lookAt);
  // In the level data fuel.pump is the pose of the parked bus, not of the pump, whose own place is
  // derived from it below.
  engine::GameObject* park = AddPoint(*root, "fuelstationBusPos", fuel.pump.position, fuel.pump.heading);
  station->fuelstationBusPos = park;

  // The pump stands beside the kerb on the door side of the parked bus.
  const glm::vec3 forward = HeadingDirection(fuel.pump.heading);
  // A quarter turn of the heading on the ground: forward (0, 0, 1) gives right (1, 0, 0), and
  // forward (1, 0, 0) gives (0, 0, -1).
  const glm::vec3 right(forward.z, 0.f, -forward.x);
  // Half the road's width plus 1.6 m. With a bus on the centre line of an 8 m road the pump is 5.6
  // m to its right, 1.6 m past the kerb.
  const glm::vec3 pump = fuel.pump.position + right * (data.route.width * 0.5f + 1.6f);
  BuildFuelPump(*root, pump, fuel.pump.heading);

  const glm::vec3 lookAt = fuel.pump.position + glm::vec3(0.f, 1.5f, 0.f);
  station->petrolPumpcam = BuildShotList(
      *root, "petrolPumpcam",
      {{fuel.pump.position + right * 12.f + forward * 10.f + glm::vec3(0.f, 5.f, 0.f), lookAt, 1.5f, 2.f},
       // Close on the pump from the road's side: its display, hose and nozzle.
       {pump + forward * 3.5f - right * 2.5f + glm::vec3(0.f, 1.9f, 0.f), pump + glm::vec3(0.f, 1.3f, 0.f), 2.f, 2.f}});

  auto* audio = engine::GameObject::Create("FuelAudioSource", root)->AddComponent<engine::AudioSource>();
  audio->playOnAwake = false;
  station->FuelAudioSource = audio;
  station->fuelStartsound = engine::AudioClip::Create("FuelStart", kStartSoundLength);
  station->FuelFillingSound = engine::AudioClip::Create("FuelFilling", kFillingSoundLength);
  station->FuelEndingSound = engine::AudioClip::Create("FuelEnding", kEndingSoundLength);

  // The refuelling scene: the worker walks from behind the pump to the bus's tank.
  engine::GameObject* scene = engine::GameObject::Create("fuelFillingScene", root);
  auto* path = engine::GameObject::Create("WorkerPath", scene)->AddComponent<engine::WaypointPath>();
  // He starts 2 m behind the pump, rounds its front and ends 1.2 m on the road side: about 3.8 m
  // in straight lines, or some 2.4 s at his speed. Neither the scene nor the path object is given
  // a transform here, so the pump's coordinates serve as local ones.
  path->localPoints = {pump + right * 2.f, pump + forward * 1.5f, pump - right * 1.2f + forward * 1.f};
  engine::GameObject* worker = engine::GameObject::Create("Worker", scene);
  worker->transform().localPosition = path->localPoints.front();
  // The worker in orange overalls, a figure like the passengers.
  AddShape(*worker, "Body", engine::PrimitiveMesh::Capsule, {0.f, 0.8f, 0.f}, {0.5f, 0.4f, 0.35f},
           kit::Paint("WorkerOveralls"));
  AddShape(*worker, "Head", engine::PrimitiveMesh::Sphere, {0.f, 1.6f, 0.f}, {0.3f, 0.3f, 0.3f}, palette.person);
  AddPersonLook(*worker);
  auto* animator = worker->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState("Walk");
  auto* mover = worker->AddComponent<engine::PathMover>();
  mover->speed = kWorkerSpeed;
  mover->moveOnStart = true;
  mover->SetPath(path);
  // The filling hangs on this event. A path that never ends, or a mover that is not started, would
  // leave the bus waiting.
  mover->onPathEnd.Add(station, &game::TFuelStation::StartFueling);
  auto* walker = worker->AddComponent<engine::PathWalkAnimator>();
  walker->SetEnabled(false);
  station->ma_worker = walker;
  station->fuelFillingScene = scene;
  // Switched off only after the whole scene is wired, so the walk that moveOnStart asks for waits
  // until the scene is shown.
  scene->SetActive(false);
  return *station;
}

}  // namespace scenes
