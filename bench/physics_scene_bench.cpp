// Whole-frame cost of a scene built to show what the physics pays for:
// static trigger zones in a grid 20 m apart, one kinematic body driven
// across the first rows of zones by MovePosition, 40 dynamic bodies roaming
// the same area inside a walled yard, and 300 routines waiting on
// WaitForSeconds. With 1,600 zones instead of 200 the extra zones lie beyond
// where anything moves, so the difference is what idle zones cost.
// A second benchmark steps only the physics of N idle zones and one body far
// from them: (t(N) - t(0)) / N is the cost of one idle zone per step.
// Heap allocations per steady frame are counted through a replaced operator new.

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

long g_events = 0;

class ZoneCounter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++g_events; }
  void OnTriggerExit(Collider&) override { ++g_events; }
};

constexpr float kSpacing = 20.f;
constexpr int kYardColumns = 20;  // the area things move in: 20 x 10 zones
constexpr int kYardRows = 10;

// Drives a kinematic body back and forth along one row of zones.
class Shuttle : public Component {
 public:
  Rigidbody* body = nullptr;
  float z = 0.f;
  void FixedUpdate() override {
    x_ += speed_ * Time::fixedDeltaTime();
    if (x_ > kYardColumns * kSpacing || x_ < 0.f) speed_ = -speed_;
    body->MovePosition({x_, 0.f, z});
  }

 private:
  float x_ = 0.f;
  float speed_ = 15.f;
};

// Keeps a dynamic body moving: turned back at the yard's edge, pushed on when slow.
class Roamer : public Component {
 public:
  Rigidbody* body = nullptr;
  glm::vec3 cruise{0.f};
  void FixedUpdate() override {
    const glm::vec3 p = body->position();
    glm::vec3 v = body->velocity;
    if ((p.x < 5.f && cruise.x < 0.f) || (p.x > kYardColumns * kSpacing - 5.f && cruise.x > 0.f)) cruise.x = -cruise.x;
    if ((p.z < 5.f && cruise.z < 0.f) || (p.z > kYardRows * kSpacing - 5.f && cruise.z > 0.f)) cruise.z = -cruise.z;
    if (glm::dot(v, cruise) < 0.5f * glm::dot(cruise, cruise)) body->velocity = cruise;
  }
};

class Sleeper : public Component {
 public:
  double wait = 1.0;
  void Start() override { StartRoutine(Loop(wait)); }
  Routine Loop(double seconds) {
    for (;;) co_await WaitForSeconds(seconds);
  }
};

void AddZones(int zones) {
  const int columns = kYardColumns;  // more zones reach on beyond the yard
  for (int i = 0; i < zones; ++i) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition({(i % columns) * kSpacing, 0.f, (i / columns) * kSpacing});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {8.f, 4.f, 8.f};
    zone->AddComponent<ZoneCounter>();
  }
}

void BuildSyntheticScene(int zones) {
  AddZones(zones);
  // The yard's walls.
  const float w = kYardColumns * kSpacing;
  const float d = kYardRows * kSpacing;
  const glm::vec3 walls[4][2] = {{{w * 0.5f, 0.f, -4.f}, {w + 16.f, 4.f, 2.f}},
                                 {{w * 0.5f, 0.f, d + 4.f}, {w + 16.f, 4.f, 2.f}},
                                 {{-4.f, 0.f, d * 0.5f}, {2.f, 4.f, d + 16.f}},
                                 {{w + 4.f, 0.f, d * 0.5f}, {2.f, 4.f, d + 16.f}}};
  for (const auto& wall : walls) {
    GameObject* o = GameObject::Create("Wall");
    o->transform().SetPosition(wall[0]);
    o->AddComponent<BoxCollider>()->size = wall[1];
  }

  GameObject* shuttle = GameObject::Create("Shuttle");
  auto* kinematic = shuttle->AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  shuttle->AddComponent<BoxCollider>()->size = {2.5f, 3.f, 12.f};
  auto* drive = shuttle->AddComponent<Shuttle>();
  drive->body = kinematic;

  for (int i = 0; i < 40; ++i) {
    GameObject* o = GameObject::Create("Roamer");
    o->transform().SetPosition({10.f + static_cast<float>(i * 37 % 380), 0.f, 10.f + static_cast<float>(i * 53 % 180)});
    auto* body = o->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    o->AddComponent<BoxCollider>()->size = {2.f, 2.f, 4.f};
    auto* roam = o->AddComponent<Roamer>();
    roam->body = body;
    roam->cruise = {std::cos(static_cast<float>(i)) * 8.f, 0.f, std::sin(static_cast<float>(i)) * 8.f};
    body->velocity = roam->cruise;
  }

  for (int i = 0; i < 300; ++i) GameObject::Create("Sleeper")->AddComponent<Sleeper>()->wait = 0.5 + 2.5 * (i % 100) / 99.0;
}

void BM_SyntheticSceneFrame(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  Engine e;
  e.log.echo = false;
  PhysicsWorld& world = e.AddSubsystem<PhysicsWorld>();
  e.scenes.RegisterScene("Synthetic", [zones](Scene&) { BuildSyntheticScene(zones); });
  e.scenes.LoadScene("Synthetic");
  for (int i = 0; i < 600; ++i) e.Step(1.0 / 60);  // reach a steady state
  g_events = 0;
  const long before = bench::allocations.load();
  std::int64_t frames = 0;
  for (auto _ : state) {
    e.Step(1.0 / 60);
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / n;
  state.counters["events_per_frame"] = static_cast<double>(g_events) / n;
  state.counters["pairs"] = static_cast<double>(world.triggerPairCount());
}
BENCHMARK(BM_SyntheticSceneFrame)->Arg(200)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_IdleZonesPhysicsStep(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  Engine e;
  e.log.echo = false;
  PhysicsWorld& world = e.AddSubsystem<PhysicsWorld>();
  e.scenes.RegisterScene("Idle", [zones](Scene&) {
    AddZones(zones);
    GameObject* o = GameObject::Create("Far");
    o->transform().SetPosition({-5000.f, 0.f, -5000.f});
    auto* body = o->AddComponent<Rigidbody>();
    body->velocity = {1.f, 0.f, 0.f};
    o->AddComponent<BoxCollider>()->size = {2.f, 2.f, 4.f};
  });
  e.scenes.LoadScene("Idle");
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
  const long before = bench::allocations.load();
  std::int64_t steps = 0;
  for (auto _ : state) {
    world.FixedStep();
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_IdleZonesPhysicsStep)->Arg(0)->Arg(200)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
