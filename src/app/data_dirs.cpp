/*
 * Works out where saves, caches, settings and logs live, from one given folder or from the XDG
 * variables. DataDirPaths only computes the paths; ResolveDataDirs takes its result and makes sure
 * of the folders in turn.
 */
#include "app/data_dirs.h"

#include "platform/services/service_files.h"

#include <cstdlib>

namespace app {

namespace {
// A relative or empty variable counts as unset. Without HOME either, the temporary folder is the
// last resort, so the result is never empty.
std::filesystem::path XdgHome(const char* variable, const char* fallbackUnderHome) {
  const char* v = std::getenv(variable);
  if (v && *v && std::filesystem::path(v).is_absolute()) return v;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / fallbackUnderHome;
  return std::filesystem::temp_directory_path() / "busgame-home";
}
}  // namespace

DataDirs DataDirPaths(const std::string& dataDirOption) {
  DataDirs d;
  if (!dataDirOption.empty()) {
    d.data = dataDirOption;
    d.cache = d.data / "cache";
    d.config = d.data / "config";
    d.state = d.data / "logs";
  } else {
    d.data = XdgHome("XDG_DATA_HOME", ".local/share") / "busgame";
    d.cache = XdgHome("XDG_CACHE_HOME", ".cache") / "busgame";
    d.config = XdgHome("XDG_CONFIG_HOME", ".config") / "busgame";
    d.state = XdgHome("XDG_STATE_HOME", ".local/state") / "busgame";
  }
  return d;
}

DataDirs ResolveDataDirs(const std::string& dataDirOption) {
  DataDirs d = DataDirPaths(dataDirOption);
  // Stops at the first folder that fails, so the error tells of that one and the later folders are
  // not tried.
  for (const std::filesystem::path* dir : {&d.data, &d.cache, &d.config, &d.state})
    if (!engine::service_files::EnsureDataDir(*dir, d.error)) break;
  return d;
}

}  // namespace app
