// Headless autoplay of the first level of each mode (0 City, 1 OffRoad), the
// bot driving the bus through every stop:
//   BM_AutoplayLevel   a whole level from scene load to the complete panel;
//                      "sim_per_wall" is simulated seconds per wall second.
//   BM_DrivingFrame    one 1/60 s frame while the bus drives between stops;
//                      "allocs_per_frame" counts heap allocations in those frames.
//   BM_DrivingFrameWithoutTraffic
//                      the same with the level's traffic switched off, so the
//                      two figures of one run give what the traffic costs.
//   BM_LevelSceneLoad  building a level scene and its first frame.

#include "app/autoplay_bot.h"
#include "level/t_game_manager.h"
#include "level/traffic/traffic_director.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_registry.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevelFrameLimit = 60 * 600;
constexpr int kWarmUpFrames = 120;   // the bus is rolling towards its first stop by then
constexpr int kDrivingFrames = 480;  // frames measured per load, all before the first stop

class AutoplayWorld {
 public:
  AutoplayWorld() : e(1) {
    e.log.echo = false;
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }
  // Loads the mode's sunny scene at level 0 and hands the bus to the bot.
  void Load(int mode) {
    e.scenes.LoadScene(mode == 0 ? "CitySunny" : "OffRoadSunny");
    e.scenes.ProcessLoads();
    if (auto* manager = engine::FindObjectOfType<game::TGameManager>(true)) {
      manager->testing = true;
      manager->currentMode = mode;
      manager->currentLevel = 0;
    }
    e.Step(kFrame);
    engine::CarController* car = engine::CarController::ActivePlayerVehicle();
    auto* bot = car->gameObject().AddComponent<app::AutoplayBot>();
    car->SetDriver(bot);
    e.log.TakeLines();
    panel = e.FindGameObject("LevelCompletePanel", true);
  }
  bool Complete() const { return panel && panel->activeInHierarchy(); }
  engine::Engine e;
  engine::Ref<engine::GameObject> panel;
};

void BM_AutoplayLevel(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  AutoplayWorld world;
  double simulated = 0.0;
  int frames = 0;
  bool completed = true;
  for (auto _ : state) {
    world.Load(mode);
    int n = 0;
    while (!world.Complete() && n < kLevelFrameLimit) {
      world.e.Step(kFrame);
      ++n;
    }
    completed &= world.Complete();
    frames = n;
    simulated += n * kFrame;
  }
  if (!completed) state.SkipWithError("the bot did not complete the level");
  state.counters["frames"] = frames;
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void DrivingFrames(benchmark::State& state, bool traffic) {
  const int mode = static_cast<int>(state.range(0));
  AutoplayWorld world;
  int left = 0;
  long allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      world.Load(mode);
      if (!traffic)
        for (game::TrafficDirector* d : world.e.FindObjectsOfType<game::TrafficDirector>(true))
          d->gameObject().SetActive(false);
      for (int i = 0; i < kWarmUpFrames; ++i) world.e.Step(kFrame);
      left = kDrivingFrames;
      state.ResumeTiming();
    }
    const long before = bench::allocations.load(std::memory_order_relaxed);
    world.e.Step(kFrame);
    allocations += bench::allocations.load(std::memory_order_relaxed) - before;
    ++frames;
    --left;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  const engine::CarController* car = engine::CarController::ActivePlayerVehicle();
  state.counters["kmh"] = car ? car->speed() : 0.f;
}

void BM_DrivingFrame(benchmark::State& state) { DrivingFrames(state, true); }
void BM_DrivingFrameWithoutTraffic(benchmark::State& state) { DrivingFrames(state, false); }

void BM_LevelSceneLoad(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  AutoplayWorld world;
  for (auto _ : state) world.Load(mode);
}

BENCHMARK(BM_LevelSceneLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameWithoutTraffic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
