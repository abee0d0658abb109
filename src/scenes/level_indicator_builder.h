#pragma once

namespace engine {
class GameObject;
}

namespace game {
class TurnIndicators;
}

namespace scenes {

struct BusData;

// The turn indicators' HUD part under `canvas`: "TurnIndicators" carrying the
// component and its ticking sound, and the two buttons "IndicatorClick 0"
// (left) and "IndicatorClick 1" (right) at the top either side of the
// control-type buttons, each with the arrow that blinks ("indicatorArrow").
game::TurnIndicators& BuildIndicatorButtons(engine::GameObject& canvas);

// Amber lamps on the bus's four corners, hidden until lit, handed to `indicators`.
void AddIndicatorLamps(engine::GameObject& bus, const BusData& data, game::TurnIndicators& indicators);

}  // namespace scenes
