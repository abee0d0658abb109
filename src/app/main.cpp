#include "app/asset_lookup.h"
#include "app/command_line.h"
#include "app/crash_handler.h"
#include "app/data_dirs.h"
#include "app/game_app.h"
#include "app/headless_runner.h"
#include "app/rotating_log_file.h"
#include "app/window_runner.h"
#include "platform/core/log.h"
#include "platform/services/service_files.h"
#include "scenes/asset_paths.h"

#if __has_include("app/autoplay_demo.h")
#include "app/autoplay_demo.h"
#define BUSGAME_HAS_AUTOPLAY_DEMO 1
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

std::unique_ptr<app::RotatingLogFile> logFile;

// A line for the player on standard error, kept in the log file too.
void Say(const std::string& text) {
  std::cerr << "busgame: " << text << "\n";
  if (logFile) logFile->Write("busgame: " + text);
}

// The log file and the crash report live in the state folder. Neither is
// needed to play: a folder that cannot be written costs one warning.
void StartLogs(const app::CommandLine& options) {
  const std::filesystem::path state = app::DataDirPaths(options.dataDir).state;
  std::string error;
  if (!engine::service_files::EnsureDataDir(state, error)) {
    Say(error + "; no log file this run");
    return;
  }
  auto file = std::make_unique<app::RotatingLogFile>(state / "busgame.log");
  if (!file->Open(error)) {
    Say(error);
  } else {
    logFile = std::move(file);
    logFile->Write(std::string("started: ") + app::VersionText().substr(0, app::VersionText().size() - 1));
    engine::Log::ProcessSink() = [](engine::LogLevel level, std::string_view text) {
      logFile->Write(std::string("[") + engine::LogLevelName(level) + "] " + std::string(text));
    };
  }
  if (!app::InstallCrashHandler(state / "crash.log", error)) Say(error);
}

// Without a display the game still shows itself off: the autoplay bot plays
// City level 0 headless. Its saves go to a fresh folder unless --data-dir
// names one, so the demo never changes a player's progress.
int RunWithoutWindow(const app::CommandLine& options, const std::string& why) {
#ifdef BUSGAME_HAS_AUTOPLAY_DEMO
  Say(why + "; playing the autoplay demo headless");
  app::CommandLine demoOptions = options;
  demoOptions.headless = true;  // the demo runs on the fixed frame step and the simulated clock
  std::string error;
  std::string freshDir;
  if (demoOptions.dataDir.empty()) {
    freshDir = app::MakeFreshDemoDataDir(error);
    if (freshDir.empty()) {
      Say(error);
      return 1;
    }
    demoOptions.dataDir = freshDir;
  }
  int status = 1;
  {
    app::GameApp demo(demoOptions);
    if (demo.Start(error)) status = app::RunAutoplayDemo(demo);
    else Say(error);
  }
  if (!freshDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(freshDir, ignored);
  }
  return status;
#else
  (void)options;
  Say(why + "; run with --headless (see --help)");
  return 3;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "busgame: " << parsed.error << "\n";
    return 2;
  }
  const app::CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << app::VersionText();
    return 0;
  }
  const char* assetsVariable = std::getenv("BUSGAME_ASSETS");
  const app::AssetLookup assets = app::FindAssetDir(options.assets, assetsVariable ? assetsVariable : "",
                                                    app::ExecutableDir(), scenes::BuildTreeAssetDir());
  if (assets.found.empty()) {
    std::cerr << "busgame: " << assets.Message() << "\n";
    return 1;
  }
  scenes::SetAssetDir(assets.found);
  StartLogs(options);

  if (!options.headless) {
    std::string why;
    {
      app::GameApp game(options);
      if (const std::optional<int> status = app::RunWindowed(game, why)) return *status;
    }
    return RunWithoutWindow(options, why);
  }
  app::GameApp game(options);

  std::string error;
  if (!game.Start(error)) {
    Say(error);
    return 1;
  }
  if (options.script.empty() || options.script == "-") return app::RunHeadless(game, std::cin, std::cout, true);
  std::ifstream script(options.script);
  if (!script) {
    Say("cannot read script '" + options.script + "'");
    return 2;
  }
  return app::RunHeadless(game, script, std::cout, true);
}
