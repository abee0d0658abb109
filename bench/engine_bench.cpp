// Frame cost of the engine core, heap allocations per steady frame counted
// through a replaced operator new:
//   BM_FrameOf1000Objects      1,000 objects each with an updating component,
//                              300 of them running a routine that waits 0.5 to 3 s.
//   BM_WaitingRoutines/N       N routines waiting 0.5 to 3 s of game time and
//                              nothing else; "ns_per_routine" is the frame over N.
//   BM_IdleComponents/N        N components that override no per-frame call
//                              beside 10 that update: what the idle ones cost.
//   BM_BuildSceneOf2000Objects building a 2,000-object scene.

#include "platform/core/engine.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>



namespace {

using namespace engine;

class Spinner : public Component {
 public:
  void Update() override { transform().localPosition += glm::vec3(Time::deltaTime(), 0.f, 0.f); }
};

class Waiter : public Component {
 public:
  double wait = 1.0;
  void Start() override { StartRoutine(Loop(wait)); }
  Routine Loop(double seconds) {
    for (;;) {
      co_await WaitForSeconds(seconds);
      ++laps;
    }
  }
  int laps = 0;
};

void BuildWorld(int objects, int waiters) {
  for (int i = 0; i < objects; ++i) {
    auto* go = GameObject::Create("obj");
    go->AddComponent<Spinner>();
    if (i < waiters) go->AddComponent<Waiter>()->wait = 0.5 + 2.5 * (i % 100) / 99.0;
  }
}

void BM_FrameOf1000Objects(benchmark::State& state) {
  Engine e;
  e.scenes.RegisterScene("World", [](Scene&) { BuildWorld(1000, 300); });
  e.scenes.LoadScene("World");
  for (int i = 0; i < 600; ++i) e.Step(1.0 / 60);  // reach a steady state
  const long before = bench::allocations.load();
  std::int64_t frames = 0;
  for (auto _ : state) {
    e.Step(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

// Waits spread over 0.5 to 3 s, a different one for each of 100 routines in a row.
double WaitOf(int i) { return 0.5 + 2.5 * (i % 100) / 99.0; }

void BM_WaitingRoutines(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  Engine e;
  e.scenes.RegisterScene("Waiters", [routines](Scene&) {
    for (int i = 0; i < routines; ++i) GameObject::Create("waiter")->AddComponent<Waiter>()->wait = WaitOf(i);
  });
  e.scenes.LoadScene("Waiters");
  for (int i = 0; i < 600; ++i) e.Step(1.0 / 60);
  const long before = bench::allocations.load();
  std::int64_t frames = 0;
  for (auto _ : state) {
    e.Step(1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(frames) * routines,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines)->Arg(300)->Arg(600)->Arg(2400)->Unit(benchmark::kMicrosecond);

class Idle : public Component {
 public:
  void Start() override { started = true; }
  bool started = false;
};

void BM_IdleComponents(benchmark::State& state) {
  const int idle = static_cast<int>(state.range(0));
  Engine e;
  e.scenes.RegisterScene("Idle", [idle](Scene&) {
    for (int i = 0; i < idle; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
  });
  e.scenes.LoadScene("Idle");
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
  for (auto _ : state) e.Step(1.0 / 60);
}
BENCHMARK(BM_IdleComponents)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BuildSceneOf2000Objects(benchmark::State& state) {
  Engine e;
  e.scenes.RegisterScene("Big", [](Scene&) { BuildWorld(2000, 0); });
  for (auto _ : state) {
    e.scenes.LoadScene("Big");
    e.scenes.ProcessLoads();
  }
}
BENCHMARK(BM_BuildSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace


