#pragma once

// The no-display demo: the autoplay bot plays City level 0 headless, and
// every moment a player would notice (scene changes, stops, doors,
// passengers, coins, the level's end) is printed as one line.

#include <iosfwd>
#include <string>

namespace app {

class GameApp;

struct AutoplayDemoOptions {
  // Simulated seconds the level may take before the demo calls itself stuck.
  double timeoutSeconds = 600.0;
};

// Runs the demo on a started game; 0 once the level is complete, 1 with a
// message on `out` when the bot is stuck or the level cannot be played.
int RunAutoplayDemo(GameApp& game, std::ostream& out, const AutoplayDemoOptions& options = {});
// The same, printing to standard output.
int RunAutoplayDemo(GameApp& game);

// A new empty folder under the system's temporary folder, so a demo never
// touches the player's saves; empty with `error` set when none can be made.
std::string MakeFreshDemoDataDir(std::string& error);

}  // namespace app
