#pragma once

namespace engine {
class Engine;
}

namespace app {

// The window went to the background: a level that is being played pauses
// through its own pause button, as a tap on it would (an advert may show
// first, as it does for the player). False when no level pause button can be
// pressed (the menus, a level already paused or not yet playing).
bool PauseTheLevel(engine::Engine& engine);

}  // namespace app
