#pragma once

#include "platform/desktop/input_action.h"

#include <map>
#include <string>
#include <vector>

namespace app {

// The on-screen buttons a key presses in the game's scenes, tried in order
// (the first one showing takes the click): HUD fields by their names, other
// buttons by the operation they are bound to.
std::map<engine::InputAction, std::vector<std::string>> HudButtonNames();

// The tester's debug-panel key: shows or hides the advert test panel.
void ToggleDebugPanel();

// The help card's lines.
std::vector<std::string> ControlsHelp();

}  // namespace app
