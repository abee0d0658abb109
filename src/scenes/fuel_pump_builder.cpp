/*
 * Builds the pump as one parent object with a table of shapes under it, then joins the pump to its
 * nozzle with two straight lengths of hose. Part positions are local to that parent, so `at` and
 * `heading` move and turn the whole pump together. Materials are looked up by paint name inside
 * kit::Build.
 */
#include "scenes/fuel_pump_builder.h"

#include "platform/core/game_object.h"
#include "scenes/kit/prop_kit.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

using kit::ShapeDef;
using engine::PrimitiveMesh;

constexpr float kHoseWidth = 0.05f;  // m across

// A length of hose from `a` to `b`: a thin cylinder turned onto the line.
void Hose(engine::GameObject& pump, const std::string& name, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  // Two equal points have no direction, and the division by length below would give NaN.
  if (length <= 0.f) return;
  // The cylinder mesh is two units tall at scale 1, so its y scale is half the length: a 0.6 m
  // hose gets 0.3.
  engine::GameObject* hose = kit::Build(pump, ShapeDef{.name = name,
                                                       .mesh = PrimitiveMesh::Cylinder,
                                                       .centre = (a + b) * 0.5f,
                                                       .size = {kHoseWidth, length * 0.5f, kHoseWidth},
                                                       .paint = "PumpHose"});
  // Set after Build because a ShapeDef can only yaw about the vertical, while a hose also leans.
  // glm::rotation needs unit vectors, hence the division.
  hose->transform().localRotation = glm::rotation(glm::vec3(0.f, 1.f, 0.f), along / length);
}

}  // namespace

engine::GameObject* BuildFuelPump(engine::GameObject& parent, const glm::vec3& at, float heading) {
  engine::GameObject& pump = *AddPoint(parent, "Pump", at, heading);
  // Sizes in metres; the pump's front (display, holster) looks along -x.
  const ShapeDef parts[] = {
      {.name = "island", .centre = {0.1f, 0.1f, 0.f}, .size = {1.6f, 0.2f, 3.4f}, .paint = "PumpIsland"},
      {.name = "body", .centre = {0.f, 1.1f, 0.f}, .size = {0.6f, 1.8f, 0.9f}, .paint = "Pump"},
      {.name = "head", .centre = {0.f, 2.17f, 0.f}, .size = {0.66f, 0.34f, 0.96f}, .paint = "PumpHead"},
      {.name = "priceDisplay", .centre = {-0.31f, 1.6f, 0.f}, .size = {0.02f, 0.34f, 0.68f}, .paint = "PumpDisplay"},
      {.name = "holster", .centre = {-0.33f, 1.15f, 0.3f}, .size = {0.06f, 0.2f, 0.14f}, .paint = "PumpHolster"},
      {.name = "nozzle", .centre = {-0.38f, 1.22f, 0.3f}, .size = {0.07f, 0.08f, 0.26f}, .paint = "PumpNozzle"},
      {.name = "canopyPostFront", .centre = {0.6f, 2.5f, 1.5f}, .size = {0.2f, 5.f, 0.2f}, .paint = "CanopyPost"},
      {.name = "canopyPostBack", .centre = {0.6f, 2.5f, -1.5f}, .size = {0.2f, 5.f, 0.2f}, .paint = "CanopyPost"},
      {.name = "canopy", .centre = {-1.f, 5.15f, 0.f}, .size = {4.2f, 0.5f, 4.6f}, .paint = "CanopyFascia"},
      {.name = "canopyRoof", .centre = {-1.f, 5.42f, 0.f}, .size = {4.f, 0.06f, 4.4f}, .paint = "CanopyRoof"},
      {.name = "canopyLights", .centre = {-1.f, 4.89f, 0.f}, .size = {3.6f, 0.02f, 3.8f}, .paint = "CanopyLight"},
  };
  // Heights are chained by hand: the island's top is at 0.2, the body runs from 0.2 to 2.0 and the
  // head starts at 2.0, so changing one height means moving the parts above it.
  for (const ShapeDef& part : parts) kit::Build(pump, part);
  // The hose leaves the pump's side under the head, sags and rises to the nozzle.
  const glm::vec3 outlet{-0.3f, 1.85f, 0.38f}, sag{-0.38f, 0.55f, 0.44f}, nozzle{-0.38f, 1.16f, 0.38f};
  // Both lengths share the sag point, which keeps the hose joined at its lowest end.
  Hose(pump, "hose", outlet, sag);
  Hose(pump, "hoseToNozzle", sag, nozzle);
  return &pump;
}

}  // namespace scenes
