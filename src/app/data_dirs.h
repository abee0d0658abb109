#pragma once

#include <filesystem>
#include <string>

namespace app {

struct DataDirs {
  std::filesystem::path data;   // saves
  std::filesystem::path cache;  // remote settings cache and the like
  std::string error;            // empty when both folders exist and are usable
};

// --data-dir puts both in one folder; otherwise the XDG data and cache homes
// (~/.local/share/busgame, ~/.cache/busgame). Folders are created 0700.
DataDirs ResolveDataDirs(const std::string& dataDirOption);

}  // namespace app
