/*
 * Reads, merges and writes the window's settings, and decides which window changes outlive a run.
 * Load turns the file into DesktopSettings through FromJson, replacing whatever it cannot use with
 * defaults and adding a line to `problems`. WithCommandLine lays this run's options over a copy,
 * PlacementToKeep sorts out what the player really changed, and Save writes the result back.
 * Keeping the merged copy apart from the loaded one is what stops one-off options from reaching
 * the file.
 */
#include "app/desktop_settings.h"

#include "platform/core/outside_json.h"
#include "platform/services/service_files.h"

#include <system_error>

namespace app {

namespace {

constexpr std::size_t kMaxSettingsBytes = 256 * 1024;
constexpr int kMaxDamagedCopies = 20;

// Reads an int field in [low, high]; anything else keeps `out` and is told.
void ReadInt(const nlohmann::json& object, const char* key, int low, int high, int& out,
             std::vector<std::string>& problems, const std::string& where) {
  if (!object.contains(key)) return;
  const nlohmann::json& v = object[key];
  // Only JSON integers pass: 800 is taken, while 800.0 is a floating-point value and is reported.
  // The range is tested as long long, before the cast to int could cut the value.
  if (v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high) {
    out = static_cast<int>(v.get<long long>());
    return;
  }
  problems.push_back(where + key + ": expected a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", found " + v.dump());
}

void ReadBool(const nlohmann::json& object, const char* key, bool& out, std::vector<std::string>& problems,
              const std::string& where) {
  if (!object.contains(key)) return;
  if (object[key].is_boolean()) {
    out = object[key].get<bool>();
    return;
  }
  problems.push_back(where + key + ": expected true or false, found " + object[key].dump());
}

}  // namespace

nlohmann::json DesktopSettings::ToJson() const {
  nlohmann::json w = {{"width", window.width}, {"height", window.height}, {"fullscreen", window.fullscreen}};
  // The position is written as a pair or not at all, which is how FromJson reads it back.
  if (window.x && window.y) {
    w["x"] = *window.x;
    w["y"] = *window.y;
  }
  return {{"window", w}, {"vsync", vsync}, {"frame_cap", frameCap}, {"keys", keys.ToJson()}};
}

DesktopSettings DesktopSettings::FromJson(const nlohmann::json& json, std::vector<std::string>& problems) {
  DesktopSettings s;
  if (!json.is_object()) {
    problems.push_back("not a JSON object; using the defaults");
    return s;
  }
  if (json.contains("window")) {
    const nlohmann::json& w = json["window"];
    if (w.is_object()) {
      ReadInt(w, "width", 320, 16384, s.window.width, problems, "window.");
      ReadInt(w, "height", 240, 16384, s.window.height, problems, "window.");
      ReadBool(w, "fullscreen", s.window.fullscreen, problems, "window.");
      if (w.contains("x") && w.contains("y")) {
        int x = 0, y = 0;
        // The number of problems before and after shows whether both coordinates were good. With x
        // = 100 and y = "left", one problem is added and neither is set, so the window is centred
        // instead of half placed.
        const std::size_t before = problems.size();
        ReadInt(w, "x", -65536, 65536, x, problems, "window.");
        ReadInt(w, "y", -65536, 65536, y, problems, "window.");
        if (problems.size() == before) s.window.x = x, s.window.y = y;
      }
    } else {
      problems.push_back("window: expected an object");
    }
  }
  ReadBool(json, "vsync", s.vsync, problems, "");
  ReadInt(json, "frame_cap", 0, 1000, s.frameCap, problems, "");
  if (json.contains("keys")) s.keys = engine::KeyBindings::FromJson(json["keys"], problems);
  return s;
}

// Takes the settings by value, so the caller's own copy stays free of this run's options. Only
// options that were given hold a value and override anything.
DesktopSettings WithCommandLine(DesktopSettings settings, const CommandLine& options) {
  if (options.width) settings.window.width = *options.width;
  if (options.height) settings.window.height = *options.height;
  if (options.fullscreen) settings.window.fullscreen = *options.fullscreen;
  if (options.vsync) settings.vsync = *options.vsync;
  if (options.frameCap) settings.frameCap = *options.frameCap;
  return settings;
}

// Compares against the start of the run, not against the file. With 1280x720 saved and a start at
// --size 800x600, an untouched window keeps 1280x720; resized to 1000x600, it keeps 1000x600.
WindowPlacement PlacementToKeep(WindowPlacement kept, const WindowPlacement& atStart, const WindowPlacement& now) {
  if (now.fullscreen != atStart.fullscreen) kept.fullscreen = now.fullscreen;
  // The size and place of a fullscreen window are the display's, so they must not replace the
  // windowed ones. The fullscreen flag itself has been dealt with above.
  if (now.fullscreen) return kept;
  if (now.width != atStart.width || now.height != atStart.height) kept.width = now.width, kept.height = now.height;
  if (now.x != atStart.x || now.y != atStart.y) kept.x = now.x, kept.y = now.y;
  return kept;
}

DesktopSettingsFile::DesktopSettingsFile(std::filesystem::path configDir) : path_(std::move(configDir) / "settings.json") {}

DesktopSettings DesktopSettingsFile::Load(std::vector<std::string>& problems) const {
  std::error_code ec;
  // A missing file is the normal first run: defaults, and no problem reported.
  if (!std::filesystem::exists(path_, ec)) return DesktopSettings{};
  std::string text, error;
  std::optional<nlohmann::json> json;
  if (engine::service_files::ReadFileLimited(path_, kMaxSettingsBytes, text, error)) {
    engine::OutsideJson parsed = engine::ParseOutsideJson(text);
    if (parsed.value && parsed.value->is_object()) json = std::move(parsed.value);
    else error = parsed.value ? "not a JSON object" : parsed.error;
  }
  // Reached when the file could not be read, was not JSON, or held something other than an object;
  // `error` says which.
  if (!json) {
    // Kept aside for the player to look at; the next save starts a good file.
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
      const std::filesystem::path aside = path_.string() + ".damaged-" + std::to_string(n);
      // Takes the first free number, so earlier damaged copies are not overwritten: with damaged-1
      // present, this one becomes damaged-2.
      if (std::filesystem::exists(aside, ec)) continue;
      std::filesystem::rename(path_, aside, ec);
      if (!ec) error += "; kept as " + aside.filename().string();
      break;
    }
    problems.push_back(path_.string() + " is damaged (" + error + "); using the default settings");
    return DesktopSettings{};
  }
  // Collected apart so that each line can be given the file's name, as in "settings.json:
  // window.width: expected a whole number...".
  std::vector<std::string> fieldProblems;
  DesktopSettings settings = DesktopSettings::FromJson(*json, fieldProblems);
  for (const std::string& p : fieldProblems) problems.push_back(path_.filename().string() + ": " + p);
  return settings;
}

bool DesktopSettingsFile::Save(const DesktopSettings& settings, std::string& error) const {
  // The folder may have gone since start-up, or never been made, so it is checked before each
  // write.
  if (!engine::service_files::EnsureDataDir(path_.parent_path(), error)) return false;
  return engine::service_files::WriteFileAtomically(path_, settings.ToJson().dump(2) + "\n", error);
}

}  // namespace app
