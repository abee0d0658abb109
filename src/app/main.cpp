#include "app/command_line.h"
#include "app/game_app.h"
#include "app/headless_runner.h"
#include "app/window_runner.h"

#if __has_include("app/autoplay_demo.h")
#include "app/autoplay_demo.h"
#define BUSGAME_HAS_AUTOPLAY_DEMO 1
#endif

#include <fstream>
#include <iostream>
#include <type_traits>

namespace {

// Without a display the game still shows itself off: the autoplay bot plays headless.
int RunWithoutWindow(app::GameApp& game, const std::string& why) {
#ifdef BUSGAME_HAS_AUTOPLAY_DEMO
  std::cerr << "busgame: no window (" << why << "); the autoplay demo plays headless\n";
  std::string error;
  if (!game.Start(error)) {
    std::cerr << "busgame: " << error << "\n";
    return 1;
  }
  if constexpr (std::is_void_v<decltype(app::RunAutoplayDemo(game))>) {
    app::RunAutoplayDemo(game);
    return 0;
  } else {
    return static_cast<int>(app::RunAutoplayDemo(game));
  }
#else
  (void)game;
  std::cerr << "busgame: no window (" << why << "); run with --headless (see --help)\n";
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
  app::GameApp game(options);
  if (!options.headless) {
    std::string why;
    if (const std::optional<int> status = app::RunWindowed(game, why)) return *status;
    return RunWithoutWindow(game, why);
  }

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
