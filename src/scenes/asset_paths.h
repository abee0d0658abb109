#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scenes {

// The assets folder: $BUSGAME_ASSETS when set, else the source tree's assets/.
std::filesystem::path AssetDir();
std::filesystem::path AssetPath(std::string_view relative);

// Data files are small; a larger one is refused rather than read into memory.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// Reads a JSON data file of the assets folder with the limits of outside JSON
// (no NUL byte, bounded nesting, finite numbers). On a missing, unreadable or
// malformed file it logs an error naming the file and answers nullopt, so the
// caller can fall back to built-in values.
std::optional<nlohmann::json> LoadDataFile(std::string_view relative);

// The sound table, music, mixers and sign voices.
inline constexpr const char* kSoundsFile = "data/sounds.json";

}  // namespace scenes
