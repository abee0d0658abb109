#pragma once

// A road for the traffic alone: 400 m north, a right-hand bend, 200 m east
// (10 m wide), a bus that the test moves by hand, and the traffic director
// with no bodies, advanced in 1/60 s steps.

#include "level/traffic/red_light_watcher.h"
#include "level/traffic/traffic_director.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "scenes/level_route.h"

#include <gtest/gtest.h>

namespace game::test {

class TrafficRoadTest : public ::testing::Test {
 protected:
 public:
  static constexpr float kFrame = 1.f / 60.f;

 protected:

  TrafficRoadTest() : e(7) {
    e.log.echo = false;
    route.corners = {{0.f, 0.f}, {0.f, 400.f}, {200.f, 400.f}};
    busObject = engine::GameObject::Create("Bus");
    busBody = busObject->AddComponent<engine::Rigidbody>();
    busObject->SetActive(false);  // off the road until a test puts it there
  }

  // The director for this road with `vehicles` cars; call before the first step.
  TrafficDirector& Traffic(int vehicles, int pedestrians = 0) {
    auto* root = engine::GameObject::Create("Traffic");
    auto* d = root->AddComponent<TrafficDirector>();
    for (const scenes::LevelRoute::Sample& s : route.CentreLine(2.f))
      d->setup.centreLine.push_back({s.position, s.distance, s.curvature});
    d->setup.roadWidth = route.width;
    d->setup.vehicles = vehicles;
    d->setup.pedestrians = pedestrians;
    d->setup.pavements = {{0.f, 380.f}};
    d->setup.seed = 11;
    d->bus = busObject;
    return *d;
  }

  // The bus standing (or rolling at `speed` m/s) on the first straight at `z`, `x` right of the centre.
  void PutBus(float z, float x = 0.f, float speed = 0.f) {
    busObject->SetActive(true);
    busObject->transform().SetPosition({x, 0.f, z});
    busBody->velocity = {0.f, 0.f, speed};
  }

  void Run(TrafficDirector& d, float seconds) {
    for (float t = 0.f; t < seconds; t += kFrame) d.Step(kFrame);
  }

  engine::Engine e;
  scenes::LevelRoute route;
  engine::GameObject* busObject = nullptr;
  engine::Rigidbody* busBody = nullptr;
};

}  // namespace game::test
