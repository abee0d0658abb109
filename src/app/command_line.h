#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Options shared by the windowed and the headless game.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script;  // "-" or empty: standard input
  std::string dataDir;
  std::uint64_t seed = 1;
  std::string remoteConfig;
  bool offline = false;
  bool debug = false;
  bool autoplay = false;
  std::string assets;  // the game's data folder; empty: looked up (see asset_lookup.h)
  // Window settings for this run only, over the settings file; unset: the file's.
  std::optional<bool> fullscreen;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<bool> vsync;
  std::optional<int> frameCap;  // frames a second without vsync; 0: no cap
  std::string screenshot;
  int frames = 0;
  std::string frameStats;  // window: per-frame times written here at exit
  std::string record;      // each level drive's inputs written to this file
  std::string replay;      // a recorded drive played back
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace app
