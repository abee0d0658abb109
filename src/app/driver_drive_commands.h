#pragma once

namespace app {

class Driver;

// The driving commands: `drive` (held input on the player bus), `vehicle`
// (what the player bus is doing) and `autopilot` (the autoplay bot on or off;
// while on, it takes over the bus of every level scene that loads).
void RegisterDriveCommands(Driver& driver);

}  // namespace app
