/*
 * Picks the save and cache folders and creates them. A failure is reported in `error`, not thrown
 * by MakePrivateDir, so callers check that text before using the paths.
 */
#include "app/data_dirs.h"

#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

namespace app {

namespace {
std::filesystem::path XdgHome(const char* variable, const char* fallbackUnderHome) {
  const char* v = std::getenv(variable);
  // An unset, empty or relative value is passed over, and the folder under HOME is used instead.
  if (v && *v && std::filesystem::path(v).is_absolute()) return v;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / fallbackUnderHome;
  return std::filesystem::temp_directory_path() / "busgame-home";
}

bool MakePrivateDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot create folder '" + dir.string() + "': " + (ec ? ec.message() : "not a folder");
    return false;
  }
  ::chmod(dir.c_str(), 0700);
  return true;
}
}  // namespace

DataDirs ResolveDataDirs(const std::string& dataDirOption) {
  DataDirs d;
  if (!dataDirOption.empty()) {
    d.data = dataDirOption;
    d.cache = d.data / "cache";
  } else {
    d.data = XdgHome("XDG_DATA_HOME", ".local/share") / "busgame";
    d.cache = XdgHome("XDG_CACHE_HOME", ".cache") / "busgame";
  }
  // The cache folder is tried only after the data folder succeeded, so `error` holds the first
  // failure.
  if (MakePrivateDir(d.data, d.error)) MakePrivateDir(d.cache, d.error);
  return d;
}

}  // namespace app
