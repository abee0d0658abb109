#pragma once

namespace engine {
class CarController;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {
class TBusManager;
}

namespace scenes {

struct BusData;

// The bus's moving body: "Bus", inactive until a level places it, with its
// box collider (standing its ground clearance above the road), rigid body,
// car controller and player driver, and the body and door renderers.
struct LevelBusBody {
  engine::GameObject* bus = nullptr;
  engine::CarController* car = nullptr;
  engine::MeshRenderer* busMesh = nullptr;
  engine::MeshRenderer* doorMesh = nullptr;
};
LevelBusBody BuildBusBody(const BusData& data);

// The bus's stop logic on the body: TBusManager with its seats, walking
// paths, door animator, door camera blend, coin particle, horn, reversing
// beep and the rain and snow effects, each an object named after its field.
game::TBusManager& AddBusStopParts(const LevelBusBody& body, const BusData& data);

}  // namespace scenes
