#pragma once

#include "app/command_line.h"
#include "platform/desktop/key_bindings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the window was and how it looked, as the player left it.
struct WindowPlacement {
  int width = 1280;
  int height = 720;
  std::optional<int> x;  // unset: centred
  std::optional<int> y;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The window's own settings, kept in the config folder (the volumes are the
// game's saved keys and stay there).
struct DesktopSettings {
  WindowPlacement window;
  bool vsync = true;
  int frameCap = 60;  // frames a second when vsync is off or unavailable; 0: no cap
  engine::KeyBindings keys = engine::KeyBindings::Defaults();

  bool operator==(const DesktopSettings& other) const {
    return window == other.window && vsync == other.vsync && frameCap == other.frameCap && keys == other.keys;
  }

  nlohmann::json ToJson() const;
  // What is missing or out of range keeps its default; each problem is told.
  static DesktopSettings FromJson(const nlohmann::json& json, std::vector<std::string>& problems);
};

// The settings with this run's command-line options over them.
DesktopSettings WithCommandLine(DesktopSettings settings, const CommandLine& options);

// What the settings file keeps of the window at quit: each part only when the
// player changed it this run (`atStart` against `now`), so a --size or
// --fullscreen of this run is not kept; in fullscreen the windowed size and
// place stay as they were.
WindowPlacement PlacementToKeep(WindowPlacement kept, const WindowPlacement& atStart, const WindowPlacement& now);

// settings.json in the config folder, written atomically (a temporary file
// renamed over it). A damaged file is kept aside as settings.json.damaged-N
// and the defaults are used, so a bad file never stops the game or is lost.
class DesktopSettingsFile {
 public:
  explicit DesktopSettingsFile(std::filesystem::path configDir);

  DesktopSettings Load(std::vector<std::string>& problems) const;
  bool Save(const DesktopSettings& settings, std::string& error) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
