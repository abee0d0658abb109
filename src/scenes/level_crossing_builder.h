#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

class LevelRoute;
struct LevelCrossing;
struct LevelPalette;

// "Crossing" under `parent`: the railway across the road with its rails,
// barriers ("BarrierUp", "BarrierDown") and "WarningLights"; the "Train"
// (tagged "AI", inactive until the bus arrives) riding the railway on a cart
// with spinning wheels; the "BellZone" that lowers the barriers and lights
// the lamps as the train nears, and the "ClearZone" past the road that
// raises them and lets the train speed off; a flagman watching the train;
// and "CutScene Crossing", the held cut scene whose zone starts the train.
void BuildLevelCrossing(engine::GameObject& parent, const LevelCrossing& data, const LevelRoute& route,
                        const LevelPalette& palette);

}  // namespace scenes
