// Every level of both modes in every weather (2 x 10 x 6 = 120 runs), played
// headless by the autoplay bot at the fixed 1/60 s step, from the scene load
// to the level-complete panel:
//   BM_LevelInWeather/mode/level/weather  one run; "sim_s" simulated seconds,
//                                         "sim_per_wall" simulated seconds per wall second.
//   BM_AllLevelsAllWeathers               the 120 runs back to back.

#include "app/autoplay_bot.h"
#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/level_data.h"
#include "scenes/level_scene_registry.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Runs a bot-driven car through level scenes and reports simulated time against measured time.
// Both benchmarks go through BotWorld::Play, which loads a scene, sets mode and level before the
// first step, hands the active car to a bot and steps until the complete panel is active. Play
// returns a frame count, which the callers multiply by this constant to get seconds; -1 means
// failure and must not be multiplied.
constexpr double kFrame = 1.0 / 60.0;
// 54,000 frames, or 900 simulated seconds: ends the run of a bot that gets stuck.
constexpr int kFrameLimit = 60 * 900;
// These are scene name suffixes, so they must match the registered scenes: mode 1 with weather 5
// loads "OffRoadSnow". The position is the benchmark's weather argument.
constexpr const char* kWeathers[] = {"Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow"};
constexpr int kWeatherCount = static_cast<int>(std::size(kWeathers));

class BotWorld {
 public:
  BotWorld() : e(1) {
    e.log.echo = false;
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }
  // Plays one level in one weather; the frames it took, or -1 when the bot did not finish.
  int Play(int mode, int level, int weather) {
    e.scenes.LoadScene(std::string(mode == 0 ? "City" : "OffRoad") + kWeathers[weather]);
    // The manager lookup below needs the new scene's objects, so the load is carried out here and
    // not left to a later step.
    e.scenes.ProcessLoads();
    auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
    if (!manager) return -1;
    manager->testing = true;
    manager->currentMode = mode;
    manager->currentLevel = level;
    e.Step(kFrame);
    engine::CarController* car = engine::CarController::ActivePlayerVehicle();
    if (!car) return -1;
    car->SetDriver(car->gameObject().AddComponent<app::AutoplayBot>());
    engine::Ref<engine::GameObject> panel = e.FindGameObject("LevelCompletePanel", true);
    // Starts at 1 because the step before the car lookup already counts.
    int frames = 1;
    while (panel && !panel->activeInHierarchy() && frames < kFrameLimit) {
      e.Step(kFrame);
      ++frames;
    }
    e.log.TakeLines();
    // The loop also ends on a missing panel or at the frame limit, so the panel decides again.
    return panel && panel->activeInHierarchy() ? frames : -1;
  }
  engine::Engine e;
};

void BM_LevelInWeather(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  const int weather = static_cast<int>(state.range(2));
  BotWorld world;
  int frames = 0;
  for (auto _ : state) frames = world.Play(mode, level, weather);
  if (frames < 0) {
    state.SkipWithError("the bot did not complete the level");
    return;
  }
  state.counters["sim_s"] = frames * kFrame;
  // frames covers one run, so it is multiplied by the iterations before kIsRate divides by the
  // measured time: 3,600 frames in 2 s give 30.
  state.counters["sim_per_wall"] =
      benchmark::Counter(frames * kFrame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AllLevelsAllWeathers(benchmark::State& state) {
  BotWorld world;
  double simulated = 0.0;
  int failed = 0;
  for (auto _ : state)
    for (int mode = 0; mode < 2; ++mode)
      for (int level = 0; level < scenes::kMaxLevelsPerMode; ++level)
        for (int weather = 0; weather < kWeatherCount; ++weather) {
          const int frames = world.Play(mode, level, weather);
          if (frames < 0) ++failed;
          // A failed run adds no simulated seconds, though the time it took is still measured.
          simulated += frames < 0 ? 0.0 : frames * kFrame;
        }
  if (failed > 0) state.SkipWithError((std::to_string(failed) + " runs did not complete").c_str());
  state.counters["runs"] = 2 * scenes::kMaxLevelsPerMode * kWeatherCount;
  // Averaged per iteration, while the rate below needs the total.
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void EveryLevelInEveryWeather(benchmark::internal::Benchmark* b) {
  // The names follow the order in which BM_LevelInWeather reads range(0) to range(2).
  b->ArgNames({"mode", "level", "weather"});
  for (int mode = 0; mode < 2; ++mode)
    for (int level = 0; level < scenes::kMaxLevelsPerMode; ++level)
      for (int weather = 0; weather < kWeatherCount; ++weather) b->Args({mode, level, weather});
}

BENCHMARK(BM_LevelInWeather)->Apply(EveryLevelInEveryWeather)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllLevelsAllWeathers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
