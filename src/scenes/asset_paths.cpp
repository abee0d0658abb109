#include "scenes/asset_paths.h"

#include "platform/core/log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scenes {

namespace {
std::filesystem::path& ChosenAssetDir() {
  static std::filesystem::path chosen;
  return chosen;
}
}  // namespace

void SetAssetDir(std::filesystem::path dir) { ChosenAssetDir() = std::move(dir); }

std::filesystem::path BuildTreeAssetDir() { return BUSGAME_ASSET_DIR; }

std::filesystem::path AssetDir() {
  if (!ChosenAssetDir().empty()) return ChosenAssetDir();
  if (const char* env = std::getenv("BUSGAME_ASSETS"); env && *env) return env;
  return BuildTreeAssetDir();
}

std::filesystem::path AssetPath(std::string_view relative) { return AssetDir() / std::filesystem::path(relative); }

std::optional<nlohmann::json> LoadDataFile(std::string_view relative) {
  const std::filesystem::path path = AssetPath(relative);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("data file missing: " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    engine::Log::Error("data file is not valid JSON: " + path.string());
    return std::nullopt;
  }
  return j;
}

}  // namespace scenes
