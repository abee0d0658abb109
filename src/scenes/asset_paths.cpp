/*
 * Locates the assets folder and loads JSON from it, checking existence, then size, then syntax,
 * and logging whichever step fails.
 */
#include "scenes/asset_paths.h"

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <cstdlib>
#include <system_error>

namespace scenes {

std::filesystem::path AssetDir() {
  // An empty variable counts as unset; otherwise the folder would be an empty path and files would
  // resolve against the working directory.
  if (const char* env = std::getenv("BUSGAME_ASSETS"); env && *env) return env;
  return BUSGAME_ASSET_DIR;
}

std::filesystem::path AssetPath(std::string_view relative) { return AssetDir() / std::filesystem::path(relative); }

std::optional<nlohmann::json> LoadDataFile(std::string_view relative) {
  const std::filesystem::path path = AssetPath(relative);
  std::error_code ec;
  // With the error code overload a failed check does not throw; it is reported as a missing file.
  if (!std::filesystem::exists(path, ec)) {
    engine::Log::Error("data file missing: " + path.string());
    return std::nullopt;
  }
  std::string text;
  std::string error;
  if (!engine::service_files::ReadFileLimited(path, kMaxDataFileBytes, text, error)) {
    engine::Log::Error("data file cannot be read: " + error);
    return std::nullopt;
  }
  engine::OutsideJson parsed = engine::ParseOutsideJson(text);
  if (!parsed.value) {
    engine::Log::Error("data file is not valid JSON: " + path.string() + " (" + parsed.error + ")");
    return std::nullopt;
  }
  // A member is not moved implicitly on return, so std::move spares copying the parsed tree.
  return std::move(parsed.value);
}

}  // namespace scenes
