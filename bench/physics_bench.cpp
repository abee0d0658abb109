// Cost of one physics step in a busy level: 300 trigger zones (stops, coins,
// signs) in a grid of roads, 50 bus-sized bodies driving through them at 10
// to 25 m/s, each zone with a handler counting its events; a second run adds
// 200 static kerb blocks the bodies slide along. Heap allocations per steady
// step are counted through a replaced operator new.

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace {

using namespace engine;

long g_events = 0;

class ZoneHandler : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++g_events; }
  void OnTriggerStay(Collider&) override { ++g_events; }
  void OnTriggerExit(Collider&) override { ++g_events; }
};

constexpr int kRows = 10;
constexpr int kColumns = 30;
constexpr float kSpacing = 20.f;
constexpr float kRoadEnd = kColumns * kSpacing;

struct Level {
  std::vector<Rigidbody*> buses;
};

Level BuildLevel(int kerbs) {
  Level level;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      GameObject* zone = GameObject::Create("Zone");
      zone->transform().SetPosition({column * kSpacing, 0.f, row * kSpacing});
      auto* box = zone->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = {8.f, 4.f, 12.f};
      zone->AddComponent<ZoneHandler>();
    }
  // Kerbs along the lanes, a little beside the buses' path, so they graze them.
  for (int k = 0; k < kerbs; ++k) {
    GameObject* kerb = GameObject::Create("Kerb");
    kerb->transform().SetPosition({(k % 40) * 15.f, 0.f, (k / 40) * kSpacing * 2 + 1.75f});
    kerb->AddComponent<BoxCollider>()->size = {3.f, 0.3f, 1.f};
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* bus = GameObject::Create("Bus");
    bus->transform().SetPosition({static_cast<float>(i * 11 % 600), 0.f, (i % kRows) * kSpacing});
    auto* body = bus->AddComponent<Rigidbody>();
    body->drag = 0.01f;
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ;
    body->velocity = {10.f + static_cast<float>(i % 16), 0.f, (i % 3 - 1) * 0.05f};
    bus->AddComponent<BoxCollider>()->size = {10.f, 3.f, 2.5f};
    level.buses.push_back(body);
  }
  return level;
}

// Buses that ran off the end of the road start again at its beginning, at speed.
void KeepDriving(const Level& level) {
  for (Rigidbody* bus : level.buses) {
    glm::vec3 p = bus->position();
    if (p.x > kRoadEnd) {
      p.x = -20.f;
      bus->transform().SetPosition(p);
    }
    if (bus->velocity.x < 10.f) bus->velocity.x = 18.f;
  }
}

void RunSteps(benchmark::State& state, int kerbs) {
  Engine e;
  PhysicsWorld& world = e.AddSubsystem<PhysicsWorld>();
  const Level level = BuildLevel(kerbs);
  for (int i = 0; i < 500; ++i) {  // reach a steady state
    world.FixedStep();
    KeepDriving(level);
  }
  g_events = 0;
  const long before = bench::allocations.load();
  std::int64_t steps = 0;
  for (auto _ : state) {
    world.FixedStep();
    KeepDriving(level);
    ++steps;
  }
  const double n = static_cast<double>(steps);
  state.counters["allocs_per_step"] = static_cast<double>(bench::allocations.load() - before) / n;
  state.counters["events_per_step"] = static_cast<double>(g_events) / n;
  state.counters["pairs"] = static_cast<double>(world.triggerPairCount());
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}

void BM_PhysicsStep300Zones50Bodies(benchmark::State& state) { RunSteps(state, 0); }
BENCHMARK(BM_PhysicsStep300Zones50Bodies)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep300Zones50Bodies200Kerbs(benchmark::State& state) { RunSteps(state, 200); }
BENCHMARK(BM_PhysicsStep300Zones50Bodies200Kerbs)->Unit(benchmark::kMicrosecond);

}  // namespace
