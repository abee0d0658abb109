#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game's data folder (assets: data files, sounds) is, tried in this
// order: the --assets option, $BUSGAME_ASSETS, <executable>/../share/busgame
// (an installed or unpacked game; the install's own layout when it differs), the build tree's assets/ (a developer
// build). A folder counts when it holds data/scene_flow.json. A folder given
// by the option or the variable is the only one tried: a wrong one is
// reported, not replaced.
struct AssetLookup {
  std::filesystem::path found;               // empty when none holds the data
  std::vector<std::filesystem::path> tried;  // in order, for the message
  // One line saying where the game looked, for when nothing was found.
  std::string Message() const;
};

AssetLookup FindAssetDir(const std::string& option, const std::string& environment,
                         const std::filesystem::path& executableDir, const std::filesystem::path& buildTree);

bool HoldsGameData(const std::filesystem::path& dir);

// The folder of the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path ExecutableDir();

}  // namespace app
