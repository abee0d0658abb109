// Frame cost of the engine core: a scene of 1,000 objects each with an
// updating component, 300 of them running a routine that waits 0.5 to 3 s,
// and the cost of building a 2,000-object scene. Heap allocations per steady
// frame are counted through a replaced operator new.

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


