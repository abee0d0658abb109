/*
 * Assembles a bus from two painted boxes, the shell and the door, gives the door its sliding
 * animation, and then adds the remaining looks round them. The returned pointers let callers
 * repaint the boxes and play the door's states. The route board is found by its path under the
 * bus, so it can only be changed once those looks exist.
 */
#include "scenes/kit/bus_body.h"

#include "platform/core/game_object.h"
#include "platform/media/animator.h"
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
// At speed 0.25 the slide takes 0.25 / 0.25 = 1 s.
constexpr float kDoorSlideLength = 0.25f;                 // s at speed 1; the level's bus plays it at 0.25
// The slide is 5 cm shorter than the 1.2 m door is wide, so the open door still overlaps the edge
// of its shut place.
constexpr glm::vec3 kDoorOpenOffset{0.12f, 0.f, -1.15f};  // out from the body, then back along it

// The door slides out and back along the body, uncovering the doorway, and returns.
engine::Animator* AddDoorSlide(engine::GameObject& door) {
  auto* animator = door.AddComponent<engine::Animator>();
  animator->AddState("doorOpen", kDoorSlideLength);
  animator->AddState("doorClose", kDoorSlideLength);
  // Both poses are measured from where the door stands now, so it must already be in its shut
  // place when this runs.
  const glm::vec3 shut = door.transform().localPosition;
  const glm::quat upright = door.transform().localRotation;
  animator->SetStatePose("doorOpen", shut + kDoorOpenOffset, upright);
  animator->SetStatePose("doorClose", shut, upright);
  return animator;
}

}  // namespace

BusBody BuildBusBody(engine::GameObject& bus, const BusData& data, std::shared_ptr<engine::Material> paint,
                     std::shared_ptr<engine::Material> doorPaint) {
  BusBody body;
  // Raised by half its height so that the underside sits at the ground clearance: 0.3 m clearance
  // and a 2.8 m body put the centre at 1.7 m.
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
  body.doorAnimator = AddDoorSlide(body.door->gameObject());
  // Comes after the shell and door because it also moves those two, found by name, to the outside
  // layer.
  AddBusBodyLook(bus, data);
  return body;
}

void ShowRouteBoard(engine::GameObject& bus, std::shared_ptr<engine::Material> board) {
  // A bus without the sign, a sign without a renderer or a null board leaves everything as it was.
  engine::GameObject* sign = bus.Find("busLook/destinationSign");
  auto* renderer = sign ? sign->GetComponent<engine::MeshRenderer>() : nullptr;
  if (renderer && board) renderer->SetSharedMaterial(std::move(board));
}

}  // namespace scenes::kit
