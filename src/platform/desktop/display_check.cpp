/*
 * Judges, from the environment and the result of starting SDL, whether a window would be visible,
 * and words the reason when not.
 */
#include "platform/desktop/display_check.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// DISPLAY wins when both are set. It is reached only when at least one is, after the DisplayNamed
// test and with no driver requested.
std::string NamedDisplay(const VideoProbe& probe) {
  if (!probe.x11Display.empty()) return "DISPLAY=" + probe.x11Display;
  return "WAYLAND_DISPLAY=" + probe.waylandDisplay;
}
}  // namespace

bool DisplayNamed(const VideoProbe& probe) {
  return !probe.requestedDriver.empty() || !probe.x11Display.empty() || !probe.waylandDisplay.empty();
}

bool IsInvisibleVideoDriver(const std::string& driver) {
  const std::string d = Lower(driver);
  return d == "offscreen" || d == "dummy" || d == "evdev";
}

std::string NoDisplayReason(const VideoProbe& probe) {
  const bool requested = !probe.requestedDriver.empty();
  if (!DisplayNamed(probe))
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  if (!probe.started) {
    const std::string what = requested ? "SDL_VIDEODRIVER=" + probe.requestedDriver : NamedDisplay(probe);
    return "no display (" + what + " cannot be opened" + (probe.startError.empty() ? "" : ": " + probe.startError) + ")";
  }
  // An explicit choice is the player's to make, even one that draws nowhere.
  if (requested) return {};
  // DISPLAY=:0 with the driver "dummy" gives "no display (DISPLAY=:0 cannot be opened; SDL fell
  // back to its dummy driver)".
  if (IsInvisibleVideoDriver(probe.driver))
    return "no display (" + NamedDisplay(probe) + " cannot be opened; SDL fell back to its " + Lower(probe.driver) +
           " driver)";
  return {};
}

}  // namespace engine
