// Fuzzes the automation driver's command lines against a running headless
// game: every line gets one answer with "ok", and nothing a line holds stops
// the game. Commands that run frames or quit are only parsed, so each input
// stays fast.

#include "app/driver.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/outside_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include <unistd.h>

namespace {

// Never destroyed: the process ends while the game runs, as a killed game
// would, so no static of the engine is used after its own destruction.
app::GameApp* game = nullptr;
app::Driver* driver = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = "/tmp/busgame_fuzz_driver_XXXXXX";
  if (!::mkdtemp(dir.data())) std::abort();
  app::CommandLine options;
  options.headless = true;
  options.offline = true;
  options.dataDir = dir;
  game = new app::GameApp(options);
  std::string error;
  if (!game->Start(error)) std::abort();
  game->engine().log.echo = false;
  driver = new app::Driver(*game);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> kRunsFrames = {"advance", "frames", "until", "until_scene",
                                                    "drag",    "quit",   "load_scene"};
  const std::string line(reinterpret_cast<const char*>(data), size);
  const engine::OutsideJson parsed = engine::ParseOutsideJson(line);
  if (parsed.value && parsed.value->is_object()) {
    const auto cmd = parsed.value->find("cmd");
    if (cmd != parsed.value->end() && cmd->is_string() && kRunsFrames.count(cmd->get<std::string>())) return 0;
  }
  const nlohmann::json answer = driver->HandleLine(line);
  if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) std::abort();
  if (!answer["ok"].get<bool>() && !answer.value("error", std::string()).size()) std::abort();
  (void)answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  (void)game->engine().log.TakeLines();
  return 0;
}
