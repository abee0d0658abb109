#pragma once

// Whether the window SDL opened is one a player can see. SDL falls back to
// drivers that draw nowhere (offscreen, dummy) when the named display cannot
// be opened, so the check reads the driver SDL actually started, not the
// environment. Plain logic, tested without a display.

#include <string>

namespace engine {

struct VideoProbe {
  std::string x11Display;       // $DISPLAY
  std::string waylandDisplay;   // $WAYLAND_DISPLAY
  std::string requestedDriver;  // $SDL_VIDEODRIVER: the player's explicit choice
  bool started = false;         // whether SDL's video system started
  std::string driver;           // SDL_GetCurrentVideoDriver() once started
  std::string startError;       // SDL_GetError() when it did not
};

// Empty when the window can be used; otherwise why not, in one line starting
// with "no display", the same whether there is no display at all or one that
// cannot be opened.
std::string NoDisplayReason(const VideoProbe& probe);

// Whether the environment names a display or a driver at all; when not,
// there is nothing for SDL to open.
bool DisplayNamed(const VideoProbe& probe);

// A driver that shows nothing on a screen.
bool IsInvisibleVideoDriver(const std::string& driver);

}  // namespace engine
