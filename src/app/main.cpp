#include "app/command_line.h"
#include "app/game_app.h"
#include "app/headless_runner.h"

#include <fstream>
#include <iostream>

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
    std::cerr << "busgame: the window is not built yet; run with --headless (see --help)\n";
    return 3;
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
