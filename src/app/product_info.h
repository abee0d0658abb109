#pragma once

// The game's name and version, the same in the window title, --help, the
// desktop entry and the package.

namespace app {

inline constexpr const char* kProductName = "Bus Driving Game";
// The reverse-DNS id of the desktop entry, the icon and the AppStream file.
inline constexpr const char* kAppId = "net.busgame.BusDrivingGame";

// The project's version, set by the build.
const char* ProductVersion();

}  // namespace app
