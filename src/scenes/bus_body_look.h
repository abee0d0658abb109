#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

struct BusData;

// The render layer of the bus's outside (body, glass, wheels, lamps), which
// the driver's view leaves out: from the seat it sees the cabin instead.
inline constexpr int kBusOutsideLayer = 21;

// What makes the bus's box read as a bus: glass all round with pillars, the
// windscreen, wheels with hubs that turn as it rolls, bumpers, a roof unit,
// the route board, the dark doorway the door slides away from, the lamps
// (headlights with spot lights on the road ahead, tail lights), and the cabin
// the driver sees: dashboard with lit gauges, steering wheel, pillars and
// ceiling. Looks only: no colliders, all under "busLook" on the bus. The
// body ("busMesh") and door ("doorMesh"), when the bus has them, go on the
// outside layer with the rest.
void AddBusBodyLook(engine::GameObject& bus, const BusData& data);

// Legs, arms, neck and hair for a passenger figure of the standard height
// (head centre at 1.6 m), in the clothes and skin given by their materials
// (the look gives each clothes paint its fabric).
void AddPersonLook(engine::GameObject& person);

}  // namespace scenes
