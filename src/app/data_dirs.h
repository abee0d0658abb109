#pragma once

#include <filesystem>
#include <string>

namespace app {

struct DataDirs {
  std::filesystem::path data;    // saves
  std::filesystem::path cache;   // remote settings cache and the like
  std::filesystem::path config;  // the window's settings, key bindings, gamepad mappings
  std::filesystem::path state;   // the log file and crash reports
  std::string error;             // empty when every folder exists and is usable
};

// --data-dir puts them all in one folder (DIR, DIR/cache, DIR/config,
// DIR/logs); otherwise the XDG homes (~/.local/share/busgame,
// ~/.cache/busgame, ~/.config/busgame, ~/.local/state/busgame). A folder
// created here gets mode 0700; one that exists keeps its mode.
DataDirs ResolveDataDirs(const std::string& dataDirOption);

// The same folders without creating any (for a look before the game starts).
DataDirs DataDirPaths(const std::string& dataDirOption);

}  // namespace app
