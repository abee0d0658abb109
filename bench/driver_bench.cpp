// The driver's waits against plain frames: 75 s of City level 0 with the bot
// driving, run by `advance` (arg 0) or by an `until` on an object that never
// shows (arg 1), which runs the same frames and watches a path each frame.
// The two should cost about the same.

#include "app/driver.h"
#include "app/game_app.h"
#include "platform/core/engine.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_DriverWait(benchmark::State& state) {
  const bool until = state.range(0) == 1;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("busgame-bench-driver-" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    app::CommandLine options;
    options.headless = true;
    options.dataDir = dir.string();
    auto game = std::make_unique<app::GameApp>(options);
    std::string error;
    if (!game->Start(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    game->engine().log.echo = false;
    auto driver = std::make_unique<app::Driver>(*game);
    for (const char* line : {R"({"cmd":"advance","seconds":2})", R"({"cmd":"set_pref","key":"SelectedMode","int":0})",
                             R"({"cmd":"set_pref","key":"SelectedLevel","int":0})",
                             R"({"cmd":"load_scene","name":"CitySunny"})", R"({"cmd":"autopilot","on":true})"})
      driver->HandleLine(line);
    state.ResumeTiming();
    benchmark::DoNotOptimize(driver->HandleLine(until ? R"({"cmd":"until","path":"NeverThere","timeout":75})"
                                                      : R"({"cmd":"advance","seconds":75})"));
    state.PauseTiming();
    driver.reset();
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DriverWait)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
