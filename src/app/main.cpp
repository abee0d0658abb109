#include "app/command_line.h"
#include "app/game_app.h"
#include "app/headless_runner.h"
#include "app/window_runner.h"

#if __has_include("app/autoplay_demo.h")
#include "app/autoplay_demo.h"
#define BUSGAME_HAS_AUTOPLAY_DEMO 1
#endif

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Without a display the game still shows itself off: the autoplay bot plays
// City level 0 headless. Its saves go to a fresh folder unless --data-dir
// names one, so the demo never changes a player's progress.
int RunWithoutWindow(const app::CommandLine& options, const std::string& why) {
#ifdef BUSGAME_HAS_AUTOPLAY_DEMO
  std::cerr << "busgame: " << why << "; playing the autoplay demo headless\n";
  app::CommandLine demoOptions = options;
  demoOptions.headless = true;  // the demo runs on the fixed frame step and the simulated clock
  std::string error;
  std::string freshDir;
  if (demoOptions.dataDir.empty()) {
    freshDir = app::MakeFreshDemoDataDir(error);
    if (freshDir.empty()) {
      std::cerr << "busgame: " << error << "\n";
      return 1;
    }
    demoOptions.dataDir = freshDir;
  }
  int status = 1;
  {
    app::GameApp demo(demoOptions);
    if (demo.Start(error)) status = app::RunAutoplayDemo(demo);
    else std::cerr << "busgame: " << error << "\n";
  }
  if (!freshDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(freshDir, ignored);
  }
  return status;
#else
  (void)options;
  std::cerr << "busgame: " << why << "; run with --headless (see --help)\n";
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
    std::cerr << "busgame: " << error << "\n";
    return 1;
  }
  if (options.script.empty() || options.script == "-") return app::RunHeadless(game, std::cin, std::cout, true);
  std::ifstream script(options.script);
  if (!script) {
    std::cerr << "busgame: cannot read script '" << options.script << "'\n";
    return 2;
  }
  return app::RunHeadless(game, script, std::cout, true);
}
