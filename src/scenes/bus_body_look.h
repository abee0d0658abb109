#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct BusData;

// What makes the bus's box read as a bus: glass all round with pillars, the
// windscreen, wheels with hubs, bumpers, a roof unit, the destination sign,
// and the lamps: headlights (with spot lights on the road ahead), tail
// lights. Looks only: no colliders, all under "busLook" on the bus.
void AddBusBodyLook(engine::GameObject& bus, const BusData& data);

// Legs, arms, neck and hair for a passenger figure of the standard height
// (head centre at 1.6 m), in the clothes and skin given by their materials.
void AddPersonLook(engine::GameObject& person);

}  // namespace scenes
