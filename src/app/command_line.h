#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Options shared by the windowed and the headless game.
struct CommandLine {
  bool help = false;
  bool headless = false;
  std::string script;  // "-" or empty: standard input
  std::string dataDir;
  std::uint64_t seed = 1;
  std::string remoteConfig;
  bool offline = false;
  bool debug = false;
  bool autoplay = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  int frames = 0;
  std::string frameStats;  // window: per-frame times written here at exit
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
