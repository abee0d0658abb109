#include "scenes/kit/bus_body.h"

#include "platform/core/game_object.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "scenes/bus_body_look.h"
#include "scenes/kit/prop_kit.h"
#include "scenes/level_data.h"

#include <utility>

namespace scenes::kit {

namespace {
constexpr glm::vec3 kDoorSize{0.08f, 2.2f, 1.2f};
constexpr float kDoorProud = 0.02f;  // m the door stands out of the side
}  // namespace

BusBody BuildBusBody(engine::GameObject& bus, const BusData& data, std::shared_ptr<engine::Material> paint,
                     std::shared_ptr<engine::Material> doorPaint) {
  BusBody body;
  body.shell = Build(bus, ShapeDef{.name = "busMesh",
                                   .centre = {0.f, data.groundClearance + data.size.y * 0.5f, 0.f},
                                   .size = data.size,
                                   .material = std::move(paint)})
                   ->GetComponent<engine::MeshRenderer>();
  body.door =
      Build(bus, ShapeDef{.name = "doorMesh",
                          .centre = data.door + glm::vec3(kDoorProud, data.groundClearance + kDoorSize.y * 0.5f, 0.f),
                          .size = kDoorSize,
                          .material = std::move(doorPaint)})
          ->GetComponent<engine::MeshRenderer>();
  AddBusBodyLook(bus, data);
  return body;
}

}  // namespace scenes::kit
