#include "app/headless_runner.h"

#include "app/autoplay_menu_walker.h"
#include "app/drive_replay.h"
#include "app/driver.h"
#include "app/game_app.h"

#include <istream>
#include <ostream>
#include <string>

namespace app {

int RunHeadless(GameApp& app, std::istream& in, std::ostream& out, bool stopOnFailure) {
  // `--autoplay` without a script: the bot plays the whole run, no commands are read.
  if (app.options().autoplay && app.options().script.empty()) return RunAutoplayHeadless(app, out);
  // `--replay` without a script: the recorded drive is played and judged, no commands are read.
  if (!app.options().replay.empty() && app.options().script.empty()) return RunReplayHeadless(app, out);
  Driver driver(app);
  std::string line;
  int status = 0;
  while (!app.quitRequested() && std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const Driver::Json answer = driver.HandleLine(line);
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!answer.value("ok", false)) {
      status = 1;
      if (stopOnFailure) break;
    }
  }
  app.Quit();
  return status;
}

}  // namespace app
