#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

class GameApp;

// Opens the window, starts the game in it and plays until the player quits
// (or, with --screenshot, until the frame to capture). The exit status; none
// when no window could open, with the reason in `error` and the game not
// started, so the caller can run it without one. `onStarted` runs once the
// game has started in the window (developer tools add their scenery there).
std::optional<int> RunWindowed(GameApp& game, std::string& error,
                               const std::function<void(GameApp&)>& onStarted = {});

}  // namespace app
