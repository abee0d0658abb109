#include "scenes/level_bus_builder.h"

#include "level/driving_report.h"
#include "level/t_bus_manager.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/packages/paths/waypoint_path.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "render/shadow.h"
#include "scenes/bus_body_look.h"
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/level_camera_builder.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

constexpr float kBusMass = 12000.f;  // kg
constexpr float kRollingDrag = 0.01f;
constexpr float kHornLengths[] = {1.2f, 0.8f};
constexpr float kReverseBeepLength = 1.f;
constexpr float kShadowLift = 0.04f;  // m above the road, over its painted lines

// A null clip leaves the source without one. The horn's source is made that way, since its clips
// go into the manager's horns list instead.
engine::AudioSource* Source(engine::GameObject& bus, const std::string& name, std::shared_ptr<engine::AudioClip> clip,
                            bool loop) {
  auto* source = engine::GameObject::Create(name, &bus)->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = loop;
  if (clip) source->SetClip(std::move(clip));
  return source;
}

// Rain or snow over and around the bus: particles falling from a box 8 m up.
engine::GameObject* Weather(engine::GameObject& bus, const std::string& name, float rate, float size, float fallSpeed,
                            glm::vec4 colour, bool streaks) {
  engine::GameObject* o = engine::GameObject::Create(name, &bus);
  o->transform().localPosition = {0.f, 8.f, 4.f};
  o->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));  // forward is down
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->emission.rateOverTime = rate;
  particles->main.startSize = size;
  particles->main.startSpeed = fallSpeed;
  // Each particle falls 8.5 m, half a metre past the road from the box 8 m up, whatever its speed.
  // Rain at speed 16 lives 0.53 s and snow at 1.6 lives 5.3 s; at rates of 2000 and 200 both keep
  // about 1060 particles alive, under the cap of 2000.
  particles->main.startLifetime = 8.5f / fallSpeed;
  particles->main.startColor = colour;
  particles->main.maxParticles = 2000;
  particles->shape.shapeType = engine::ParticleSystem::ShapeType::Box;
  particles->shape.scale = {36.f, 36.f, 1.f};  // across the road and along it, seen from the box's own axes
  if (streaks) {
    particles->renderer.renderMode = engine::ParticleSystem::RenderMode::Stretch;
    particles->renderer.lengthScale = 14.f;
  }
  o->SetActive(false);
  return o;
}

engine::WaypointPath* Path(engine::GameObject& bus, const std::string& name, const LevelPoints& points) {
  auto* path = engine::GameObject::Create(name, &bus)->AddComponent<engine::WaypointPath>();
  path->localPoints = points;
  return path;
}

// A dark see-through patch on the road under the bus, a little larger than
// it; it leaves the bus when the level starts and follows it flat on the road.
void AddBusShadow(engine::GameObject& bus, const BusData& data) {
  const glm::vec3 size{data.size.x + 0.5f, 0.01f, data.size.z + 0.8f};
  engine::GameObject* patch =
      AddShape(bus, "BusShadow", engine::PrimitiveMesh::Box, {0.f, kShadowLift, 0.f}, size, kit::Paint("BusShadow"));
  auto* shadow = patch->AddComponent<game::Shadow>();
  shadow->target = &bus;
  shadow->offset = {0.f, kShadowLift, 0.f};
}

}  // namespace

LevelBusBody BuildBusBody(const BusData& data) {
  LevelBusBody parts;
  engine::GameObject* bus = engine::GameObject::Create("Bus");
  bus->tag = "Player";
  parts.bus = bus;

  auto* body = bus->AddComponent<engine::Rigidbody>();
  body->mass = kBusMass;
  body->drag = kRollingDrag;
  auto* box = bus->AddComponent<engine::BoxCollider>();
  box->size = data.size;
  box->center = {0.f, data.groundClearance + data.size.y * 0.5f, 0.f};
  bus->AddComponent<engine::PlayerDriver>();
  parts.car = bus->AddComponent<engine::CarController>();

  const kit::BusBody look = kit::BuildBusBody(*bus, data, kit::Paint("BusPaint"), kit::Paint("DoorPaint"));
  parts.busMesh = look.shell;
  parts.doorMesh = look.door;
  AddBusShadow(*bus, data);
  bus->SetActive(false);
  return parts;
}

game::TBusManager& AddBusStopParts(const LevelBusBody& body, const BusData& data) {
  engine::GameObject& bus = *body.bus;
  auto* manager = bus.AddComponent<game::TBusManager>();
  bus.AddComponent<game::DrivingReport>();
  manager->buscolider = bus.GetComponent<engine::BoxCollider>();

  // The body's door slides aside: a second each way at the speed the bus plays it.
  manager->doorAnimator = body.doorMesh->gameObject().GetComponent<engine::Animator>();

  engine::GameObject* seats = engine::GameObject::Create("seats", &bus);
  for (std::size_t i = 0; i < data.seats.size(); ++i)
    manager->seats.push_back({AddPoint(*seats, "seat " + std::to_string(i), data.seats[i]), false});

  manager->pathEnterBusShort = Path(bus, "pathEnterBusShort", data.pathShort);
  manager->pathEnterBusLong = Path(bus, "pathEnterBusLong", data.pathLong);

  // The door view: its first camera is moved to the driving view when a stop begins.
  LevelCameraShot fromDriving = data.doorCamera;
  fromDriving.position = {0.f, 5.f, -12.f};
  fromDriving.lookAt = {0.f, 1.5f, 0.f};
  manager->gateCamBlend = BuildShotList(bus, "gateCamBlend", {fromDriving, data.doorCamera});

  // Golden sparkles springing up and out from the top of the doorway as each
  // passenger pays: many small sparks in a wide fan, gone in well under a
  // second, so they read as a spray and never as one yellow blob.
  engine::GameObject* coinBurst =
      AddPoint(bus, "addCoinParticle", data.door + glm::vec3(0.3f, data.groundClearance + 2.1f, 0.f));
  coinBurst->transform().localRotation = glm::angleAxis(glm::radians(-90.f), glm::vec3(1.f, 0.f, 0.f));  // up
  auto* coins = coinBurst->AddComponent<engine::ParticleSystem>();
  coins->main.playOnAwake = false;
  coins->main.loop = false;
  coins->main.duration = 0.25f;
  coins->main.startColor = {1.f, 0.85f, 0.2f, 1.f};
  coins->main.startSize = 0.09f;
  coins->main.startSpeed = 2.6f;
  coins->main.startLifetime = 0.7f;
  coins->emission.rateOverTime = 120.f;
  coins->shape.angle = 70.f;
  manager->addCoinParticle = coins;

  manager->Rain = Weather(bus, "Rain", 2000.f, 0.04f, 16.f, {0.75f, 0.8f, 0.9f, 0.55f}, true);
  manager->snow = Weather(bus, "snow", 200.f, 0.09f, 1.6f, {1.f, 1.f, 1.f, 0.9f}, false);

  manager->hornAD = Source(bus, "hornAD", nullptr, false);
  for (std::size_t i = 0; i < std::size(kHornLengths); ++i)
    manager->horns.push_back(engine::AudioClip::Create("Horn " + std::to_string(i), kHornLengths[i]));
  manager->reverceSound = Source(bus, "reverceSound", engine::AudioClip::Create("ReverseBeep", kReverseBeepLength), true);
  return *manager;
}

}  // namespace scenes
