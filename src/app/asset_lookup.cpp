/*
 * Builds a list of candidate folders, tests them in order for one marker file, and keeps the first
 * hit together with the trail of attempts, which the message for a failed search is made from.
 */
#include "app/asset_lookup.h"

#include <system_error>

#ifndef BUSGAME_DATA_FROM_BIN
#define BUSGAME_DATA_FROM_BIN "../share/busgame"
#endif

namespace app {

namespace fs = std::filesystem;

bool HoldsGameData(const fs::path& dir) {
  std::error_code ec;
  // An empty path is refused first, since joining onto it would test the working directory. The
  // error_code overload makes an unreadable path count as false instead of throwing.
  return !dir.empty() && fs::is_regular_file(dir / "data" / "scene_flow.json", ec);
}

AssetLookup FindAssetDir(const std::string& option, const std::string& environment, const fs::path& executableDir,
                         const fs::path& buildTree) {
  AssetLookup lookup;
  std::vector<fs::path> candidates;
  if (!option.empty()) {
    candidates.push_back(option);
  } else if (!environment.empty()) {
    candidates.push_back(environment);
  } else {
    // Folds the ".." away as text, without touching the disk: /usr/bin becomes /usr/share/busgame.
    if (!executableDir.empty()) candidates.push_back((executableDir / BUSGAME_DATA_FROM_BIN).lexically_normal());
    if (!buildTree.empty()) candidates.push_back(buildTree);
  }
  for (const fs::path& dir : candidates) {
    lookup.tried.push_back(dir);
    if (HoldsGameData(dir)) {
      lookup.found = dir;
      break;
    }
  }
  return lookup;
}

std::string AssetLookup::Message() const {
  std::string where;
  for (const fs::path& dir : tried) where += (where.empty() ? "" : ", ") + dir.string();
  return "the game's data folder is missing (looked in " + (where.empty() ? std::string("nowhere") : where) +
         "); reinstall the game, or name the folder with --assets DIR";
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace app
