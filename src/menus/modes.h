#pragma once

namespace game {

// The game modes; the value is what "SelectedMode" holds.
enum Modes { City = 0, OffRoad = 1 };

}  // namespace game
