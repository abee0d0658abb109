/*
 * Feeds a text file to the driver one line at a time and prints each answer as one line of JSON,
 * until a command fails, the file ends or the app asks to quit.
 */
#include "app/window_script.h"

#include "app/driver.h"
#include "app/game_app.h"

#include <fstream>
#include <iostream>

namespace app {

int RunWindowScript(Driver& driver, const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "busgame: cannot read script '" << path << "'\n";
    return 2;
  }
  std::string line;
  // The quit flag is tested before each read, so a script that makes the app quit leaves its
  // remaining lines unrun and still returns 0.
  while (!driver.app().quitRequested() && std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const Driver::Json answer = driver.HandleLine(line);
    // With the default handler dump throws on invalid UTF-8; `replace` prints a substitute
    // character instead.
    std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // An answer without an "ok" entry counts as a failure.
    if (!answer.value("ok", false)) {
      std::cerr << "busgame: script '" << path << "' stopped at a failed command\n";
      return 1;
    }
  }
  std::cout.flush();
  return 0;
}

}  // namespace app
