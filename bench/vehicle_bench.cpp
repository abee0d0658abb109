// Cost of driving: fixed steps (0.02 s each) of one bus-sized vehicle
// weaving down a road at speed, alone and between 200 static kerb blocks,
// and the driving model's step on its own. The counter "realtime" is how
// many times faster than real time the step runs.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/car_model.h"
#include "platform/packages/vehicle/vehicle_driver.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

constexpr double kStep = 0.02;

// Full throttle, steering from side to side every few seconds.
class WeavingDriver : public VehicleDriver {
 public:
  void Drive(const CarController&, VehicleInput& input) override {
    t_ += kStep;
    input.throttle = 1.f;
    input.steer = 0.3f * static_cast<float>(std::sin(t_ * 0.8));
  }

 private:
  double t_ = 0.0;
};

void BuildVehicle() {
  GameObject* bus = GameObject::Create("Bus");
  bus->AddComponent<Rigidbody>()->drag = 0.01f;
  auto* box = bus->AddComponent<BoxCollider>();
  box->size = {2.5f, 3.2f, 12.f};
  box->center = {0.f, 1.6f, 0.f};
  bus->AddComponent<WeavingDriver>();
  bus->AddComponent<CarController>();
}

// Kerb blocks along both sides of the road the bus weaves down.
void BuildKerbs(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* kerb = GameObject::Create("Kerb");
    const float side = i % 2 == 0 ? -9.f : 9.f;
    kerb->transform().SetPosition({side, 0.5f, 10.f * static_cast<float>(i / 2)});
    kerb->AddComponent<BoxCollider>()->size = {1.f, 1.f, 8.f};
  }
}

void DriveSteps(benchmark::State& state, int kerbs) {
  Engine e;
  e.log.echo = false;
  e.AddSubsystem<PhysicsWorld>();
  BuildKerbs(kerbs);
  BuildVehicle();
  for (int i = 0; i < 200; ++i) e.Step(kStep);  // up to speed
  for (auto _ : state) e.Step(kStep);
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
}

void BM_VehicleFixedStep(benchmark::State& state) { DriveSteps(state, 0); }
void BM_VehicleFixedStepBetweenKerbs(benchmark::State& state) { DriveSteps(state, 200); }

void BM_CarModelStep(benchmark::State& state) {
  CarModel model;
  CarModel::Tick tick;
  tick.input.throttle = 1.f;
  tick.input.steer = 0.4f;
  tick.bodyDrag = 0.01f;
  tick.dt = static_cast<float>(kStep);
  for (auto _ : state) {
    model.Step(tick);
    tick.measuredSpeed = model.forwardSpeed();
    benchmark::DoNotOptimize(model.yawRate());
  }
}

}  // namespace

BENCHMARK(BM_VehicleFixedStep);
BENCHMARK(BM_VehicleFixedStepBetweenKerbs);
BENCHMARK(BM_CarModelStep);
