#pragma once

// The bus as a player sees it everywhere (the level, the garage, the cut
// scenes): one body from the bus data of data/buses.json.

#include <memory>

namespace engine {
class Animator;
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace scenes {
struct BusData;
}  // namespace scenes

namespace scenes::kit {

struct BusBody {
  engine::MeshRenderer* shell = nullptr;  // "busMesh", the painted body
  engine::MeshRenderer* door = nullptr;   // "doorMesh", on the right side where passengers board
  engine::Animator* doorAnimator = nullptr;  // on the door: "doorOpen" slides it aside, "doorClose" back
};

// Under `bus`: the shell and the door in their paints, sized and placed from
// the data, with the glass, wheels and lamps round them, and the door's
// animator. Looks only: no colliders.
BusBody BuildBusBody(engine::GameObject& bus, const BusData& data, std::shared_ptr<engine::Material> paint,
                     std::shared_ptr<engine::Material> doorPaint);

// Puts `board` (a route board paint) on the bus's route board, for a bus
// that runs somewhere other than the default destination.
void ShowRouteBoard(engine::GameObject& bus, std::shared_ptr<engine::Material> board);

}  // namespace scenes::kit
