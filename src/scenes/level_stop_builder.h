#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class TDropPassengersPoint;
class TPickPassengersPoint;
}  // namespace game

namespace engine {
struct Bounds;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// A trigger zone tagged `tag`: its object stands at the box's centre facing
// along the road (so its forward is the way the stop is meant to be driven
// into) with a box collider filling the box, and a marking on the road.
engine::GameObject& BuildZone(engine::GameObject& parent, const std::string& name, const std::string& tag,
                              const engine::Bounds& box, const LevelData& level, const LevelPalette& palette);

// The pick-up stop "busstop": its zone (tagged "Pick_Passengers", open), shelter,
// waiting positions "p_Positions i" and the top-down view target "topCamPos".
game::TPickPassengersPoint& BuildPickupStop(engine::GameObject& level, const LevelData& data,
                                            const LevelPalette& palette);
// The drop-off stop "dropPoint": its zone "dropPoint" (tagged "Drop_Passengers",
// closed until opened), shelter, ways home "p_Positions i" and "topCamPos".
game::TDropPassengersPoint& BuildDropStop(engine::GameObject& level, const LevelData& data,
                                          const LevelPalette& palette);

}  // namespace scenes
