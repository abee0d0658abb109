#include "scenes/bus_body_look.h"

#include "platform/core/game_object.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/vehicle/vehicle_wheels.h"
#include "scenes/kit/look.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>

namespace scenes {

namespace {

// One material per name for the figure being built, shared by its parts.
using Looks = std::map<std::string, std::shared_ptr<engine::Material>>;
Looks* current = nullptr;

// A paint of the game's look, shared by the figure's parts while a scope lives.
std::shared_ptr<engine::Material> Look(const std::string& name) {
  std::shared_ptr<engine::Material> made;
  std::shared_ptr<engine::Material>& m = current ? (*current)[name] : made;
  if (!m) m = kit::Paint(name);
  return m;
}

// Shares materials between the parts built while it lives.
struct LookScope {
  Looks looks;
  // Scopes must not be nested: the destructor clears the pointer instead of restoring an outer
  // scope.
  LookScope() { current = &looks; }
  ~LookScope() { current = nullptr; }
  // The file-wide pointer aims at this object's own map, and a copy's destructor would clear it
  // early, so copying is barred.
  LookScope(const LookScope&) = delete;
  LookScope& operator=(const LookScope&) = delete;
};

// A wheel: a pivot at the hub that VehicleWheels turns, the tyre and the
// textured hub face under it.
engine::GameObject* Wheel(engine::GameObject& parent, const std::string& name, const glm::vec3& centre, float radius,
                          float width) {
  engine::GameObject* pivot = AddPoint(parent, name, centre);
  // The cylinder stands along y; laid on its side it rolls along z.
  const glm::quat onSide = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
  engine::GameObject* tyre = AddShape(*pivot, "tyre", engine::PrimitiveMesh::Cylinder, glm::vec3(0.f),
                                      {radius * 2.f, width * 0.5f, radius * 2.f}, Look("BusTyre"));
  tyre->transform().localRotation = onSide;
  const float side = centre.x > 0.f ? 1.f : -1.f;
  engine::GameObject* hub = AddShape(*pivot, "hub", engine::PrimitiveMesh::Cylinder,
                                     {side * (width * 0.5f + 0.01f), 0.f, 0.f}, {radius * 1.9f, 0.02f, radius * 1.9f},
                                     Look("BusHub"));
  hub->transform().localRotation = onSide;
  return pivot;
}

void HeadlightBeam(engine::GameObject& parent, const std::string& name, const glm::vec3& at) {
  // The 8 degree tilt about +x turns +z downwards, so the beam's centre meets the road about 7 m
  // ahead for each metre of lamp height.
  engine::GameObject* beam = AddPoint(parent, name, at);
  // Aimed ahead and a little down, onto the road.
  beam->transform().localRotation = glm::angleAxis(glm::radians(8.f), glm::vec3(1.f, 0.f, 0.f));
  auto* light = beam->AddComponent<engine::Light>();
  light->type = engine::LightType::Spot;
  light->color = {1.f, 0.95f, 0.8f, 1.f};
  light->intensity = 2.2f;
  light->range = 40.f;
  light->spotAngle = 60.f;
}

void SetLayer(engine::GameObject& o, int layer) {
  o.layer = layer;
  for (const auto& child : o.children()) SetLayer(*child, layer);
}

// What the driver sees from the seat (front left): the dashboard with its
// gauges, the steering wheel on its column, the windscreen's pillars and
// the ceiling. Seen from outside it stays hidden inside the body.
void AddCabin(engine::GameObject& look, const BusData& data) {
  engine::GameObject& cabin = *engine::GameObject::Create("cabin", &look);
  const glm::vec3 s = data.size;
  const float bottom = data.groundClearance, top = bottom + s.y;
  const float halfW = s.x * 0.5f, front = s.z * 0.5f;
  const float dashTop = bottom + s.y * 0.5f;
  AddShape(cabin, "dashboard", engine::PrimitiveMesh::Box, {0.f, dashTop - 0.25f, front - 0.45f},
           {s.x - 0.1f, 0.5f, 0.8f}, Look("CabinDashboard"));
  auto gauges = Look("CabinGauges");
  AddShape(cabin, "gauges", engine::PrimitiveMesh::Box, {-0.7f, dashTop + 0.02f, front - 0.75f}, {0.6f, 0.16f, 0.04f},
           gauges, -8.f);
  engine::GameObject* column = AddPoint(cabin, "steeringColumn", {-0.7f, dashTop - 0.15f, front - 1.05f});
  column->transform().localRotation = glm::angleAxis(glm::radians(-55.f), glm::vec3(1.f, 0.f, 0.f));
  engine::GameObject* wheel = AddPoint(*column, "steeringWheel", glm::vec3(0.f));
  AddShape(*wheel, "rim", engine::PrimitiveMesh::Cylinder, glm::vec3(0.f), {0.5f, 0.02f, 0.5f},
           Look("CabinSteering"));
  AddShape(*wheel, "spoke", engine::PrimitiveMesh::Box, {0.f, 0.025f, 0.f}, {0.44f, 0.02f, 0.06f},
           Look("CabinTrim"));
  for (const float side : {-1.f, 1.f})
    AddShape(cabin, "windscreenPillar", engine::PrimitiveMesh::Box, {side * (halfW - 0.05f), (dashTop + top) * 0.5f, front - 0.05f},
             {0.07f, top - dashTop, 0.07f}, Look("CabinTrim"));
  AddShape(cabin, "ceiling", engine::PrimitiveMesh::Box, {0.f, top - 0.06f, front - 2.f}, {s.x - 0.1f, 0.06f, 4.f},
           Look("CabinCeiling"));
  AddShape(cabin, "headerRail", engine::PrimitiveMesh::Box, {0.f, top - 0.2f, front - 0.1f}, {s.x - 0.1f, 0.3f, 0.14f},
           Look("CabinTrim"));
  for (const float side : {-1.f, 1.f})
    AddShape(cabin, "sidePanel", engine::PrimitiveMesh::Box, {side * (halfW - 0.04f), (bottom + dashTop) * 0.5f + 0.1f, front - 2.f},
             {0.04f, dashTop - bottom, 4.f}, Look("CabinTrim"));
}

}  // namespace

void AddBusBodyLook(engine::GameObject& bus, const BusData& data) {
  LookScope scope;
  engine::GameObject* look = engine::GameObject::Create("busLook", &bus);
  const glm::vec3 s = data.size;
  const float bottom = data.groundClearance, top = bottom + s.y;
  const float halfW = s.x * 0.5f, halfL = s.z * 0.5f;
  const float glassBottom = bottom + s.y * 0.45f, glassTop = bottom + s.y * 0.88f;
  const float glassMid = (glassBottom + glassTop) * 0.5f, glassH = glassTop - glassBottom;

  // Side glass with dark pillars between the panes.
  for (const float side : {-1.f, 1.f}) {
    const float x = side * (halfW + 0.015f);
    AddShape(*look, side > 0 ? "windowsRight" : "windowsLeft", engine::PrimitiveMesh::Box,
             {x, glassMid, -0.4f}, {0.03f, glassH, s.z - 2.4f}, Look("BusGlass"));
    const int panes = 6;
    for (int i = 1; i < panes; ++i) {
      const float z = -halfL + 0.8f + (s.z - 2.4f) * static_cast<float>(i) / panes;
      AddShape(*look, "pillar", engine::PrimitiveMesh::Box, {x * 1.003f, glassMid, z}, {0.035f, glassH, 0.14f},
               Look("BusTrim"));
    }
  }
  // The doorway the door slides away from: dark inside, just outside the glass.
  AddShape(*look, "doorway", engine::PrimitiveMesh::Box, {halfW + 0.03f, bottom + 1.1f, data.door.z},
           {0.02f, 2.2f, 1.2f}, Look("BusDoorway"));
  // Windscreen and the route board above it; rear window.
  AddShape(*look, "windscreen", engine::PrimitiveMesh::Box, {0.f, bottom + s.y * 0.62f, halfL + 0.015f},
           {s.x - 0.2f, s.y * 0.5f, 0.03f}, Look("BusGlass"));
  AddShape(*look, "destinationSign", engine::PrimitiveMesh::Box, {0.f, top - 0.28f, halfL + 0.02f},
           {s.x - 0.6f, 0.3f, 0.03f}, Look("BusSign"));
  AddShape(*look, "rearWindow", engine::PrimitiveMesh::Box, {0.f, glassMid + 0.1f, -halfL - 0.015f},
           {s.x - 0.5f, glassH * 0.7f, 0.03f}, Look("BusGlass"));
  // Bumpers and the roof unit.
  AddShape(*look, "frontBumper", engine::PrimitiveMesh::Box, {0.f, bottom + 0.3f, halfL + 0.08f},
           {s.x + 0.04f, 0.35f, 0.16f}, Look("BusTrim"));
  AddShape(*look, "rearBumper", engine::PrimitiveMesh::Box, {0.f, bottom + 0.3f, -halfL - 0.08f},
           {s.x + 0.04f, 0.35f, 0.16f}, Look("BusTrim"));
  AddShape(*look, "roofUnit", engine::PrimitiveMesh::Box, {0.f, top + 0.15f, -halfL * 0.3f},
           {s.x * 0.6f, 0.3f, s.z * 0.3f}, Look("BusRoofUnit"));

  // Lamps.
  for (const float side : {-1.f, 1.f}) {
    const glm::vec3 head{side * (halfW - 0.4f), bottom + 0.75f, halfL + 0.025f};
    AddShape(*look, "headlight", engine::PrimitiveMesh::Box, head, {0.45f, 0.25f, 0.04f},
             Look("BusHeadlight"));
    AddShape(*look, "tailLight", engine::PrimitiveMesh::Box, {side * (halfW - 0.3f), bottom + 0.8f, -halfL - 0.025f},
             {0.3f, 0.4f, 0.04f}, Look("BusTailLight"));
  }

  // One beam from between the headlights lights the road for both.
  HeadlightBeam(*look, "headlightBeam", {0.f, bottom + 0.75f, halfL + 0.12f});

  // Wheels: front axle ahead of the door, rear axle near the back; they turn as the bus rolls.
  auto* wheels = look->AddComponent<engine::VehicleWheels>();
  const float radius = 0.55f, width = 0.4f;
  for (const float z : {halfL - 1.3f, -halfL + 2.8f})
    for (const float side : {-1.f, 1.f})
      wheels->wheels.push_back({Wheel(*look, "wheel", {side * (halfW - width * 0.5f + 0.06f), radius, z}, radius, width),
                                radius, z > 0.f});

  SetLayer(*look, kBusOutsideLayer);
  for (const char* part : {"busMesh", "doorMesh"})
    if (engine::GameObject* o = bus.Find(part)) SetLayer(*o, kBusOutsideLayer);
  AddCabin(*look, data);
  wheels->steeringWheel = look->Find("cabin/steeringColumn/steeringWheel");
}

void AddPersonLook(engine::GameObject& person) {
  LookScope scope;
  auto* body = person.Find("Body");
  auto* head = person.Find("Head");
  const auto clothes = body ? body->GetComponent<engine::MeshRenderer>()->sharedMaterial() : nullptr;
  const auto skin = head ? head->GetComponent<engine::MeshRenderer>()->sharedMaterial() : nullptr;
  for (const float side : {-1.f, 1.f}) {
    AddShape(person, "leg", engine::PrimitiveMesh::Box, {side * 0.1f, 0.25f, 0.f}, {0.15f, 0.5f, 0.18f},
             Look("PersonTrousers"));
    if (clothes)
      AddShape(person, "arm", engine::PrimitiveMesh::Capsule, {side * 0.3f, 0.95f, 0.f}, {0.12f, 0.28f, 0.12f},
               clothes);
  }
  if (skin) AddShape(person, "neck", engine::PrimitiveMesh::Cylinder, {0.f, 1.38f, 0.f}, {0.12f, 0.06f, 0.12f}, skin);
  AddShape(person, "hair", engine::PrimitiveMesh::Sphere, {0.f, 1.68f, -0.02f}, {0.31f, 0.2f, 0.31f},
           Look("PersonHair"));
}

}  // namespace scenes
