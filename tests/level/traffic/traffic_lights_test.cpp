// The lights at a crossing: their phases with one lamp lit at a time, cars
// that stop at red and amber (when they still can) and go at green, the bus
// running a red light recorded and nothing else, and pedestrians who cross
// only while the cars are held.

#include "level/traffic/traffic_light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "traffic_road_fixture.h"

#include <memory>
#include <vector>

namespace game::test {
namespace {

using State = TrafficVehicle::State;

TEST(TrafficLightCycleTest, TheLampFollowsGreenAmberRedRoundAndRound) {
  TrafficLightCycle c;  // 12 s green, 3 amber, 10 red
  c.offset = 5.f;
  struct Case {
    float time;
    SignalLamp lamp;
    float left;
  };
  const Case cases[] = {{0.f, SignalLamp::Green, 7.f},  {6.99f, SignalLamp::Green, 0.01f}, {7.f, SignalLamp::Amber, 3.f},
                        {10.f, SignalLamp::Red, 10.f},  {19.9f, SignalLamp::Red, 0.1f},    {20.f, SignalLamp::Green, 12.f},
                        {45.f, SignalLamp::Green, 12.f}, {-5.f, SignalLamp::Green, 12.f}};
  for (const Case& k : cases) {
    EXPECT_EQ(c.LampAt(k.time), k.lamp) << "at " << k.time << " s";
    EXPECT_NEAR(c.LampLeft(k.time), k.left, 1e-3f) << "at " << k.time << " s";
  }
}

// A pole with two heads shows one lamp per head, the one of its phase, at
// every moment of a round.
TEST(TrafficLightShowTest, OneLampPerHeadGlowsAndItIsThePhasesColour) {
  engine::Engine e(1);
  e.log.echo = false;
  auto* pole = engine::GameObject::Create("TrafficLight");
  auto* light = pole->AddComponent<TrafficLight>();
  for (auto& m : light->lit) m = std::make_shared<engine::Material>();
  light->off = std::make_shared<engine::Material>();
  for (int i = 0; i < 6; ++i) {
    auto* r = engine::GameObject::Create("Light", pole)->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(light->lit[static_cast<std::size_t>(i % 3)]);  // as built: every lamp lit
    light->lamps.emplace_back(r);
  }
  TrafficLightCycle cycle;
  for (float t = 0.f; t < cycle.period() * 2.f; t += 0.5f) {
    const SignalLamp lamp = cycle.LampAt(t);
    light->Show(lamp);
    ASSERT_EQ(light->LitCount(), 2) << "at " << t << " s";
    for (std::size_t i = 0; i < 6; ++i)
      ASSERT_EQ(light->lamps[i]->sharedMaterial() == light->lit[i % 3], i % 3 == static_cast<std::size_t>(lamp))
          << "lamp " << i << " at " << t << " s";
  }
}

class TrafficCrossingTest : public TrafficRoadTest {
 protected:
  static constexpr float kCrossing = 200.f;
  static constexpr float kStopLine = kCrossing - TrafficDirector::kZebraHalf - TrafficDirector::kStopLineBack;

  TrafficDirector& Crossing(int vehicles, int pedestrians = 0) {
    TrafficDirector& d = Traffic(vehicles, pedestrians);
    d.setup.crossings = {kCrossing};
    d.Step(kFrame);
    return d;
  }
  void SetLamp(TrafficDirector& d, SignalLamp lamp, float lasting) {
    TrafficLightCycle& c = d.cycleAt(0);
    c.green = c.amber = c.red = 0.01f;
    if (lamp == SignalLamp::Green) c.green = lasting;
    if (lamp == SignalLamp::Amber) c.amber = lasting;
    if (lamp == SignalLamp::Red) c.red = lasting;
    // Now is the start of that lamp.
    const float start = lamp == SignalLamp::Green ? 0.f : lamp == SignalLamp::Amber ? c.green : c.green + c.amber;
    c.offset = start - d.clock() + 1e-3f;
    ASSERT_EQ(d.LampAt(0), lamp);
  }
  TrafficVehicle& CarAt(TrafficDirector& d, std::size_t i, float distance, float speed) {
    TrafficVehicle& v = d.vehicle(i);
    v.state = State::Driving;
    v.direction = 1;
    v.laneSide = v.side = 3.f;
    v.distance = distance;
    v.speed = speed;
    v.cruise = 12.f;
    return v;
  }
};

TEST_F(TrafficCrossingTest, CarsStopAtRedAndAmberWhenTheyCanAndGoAtGreen) {
  struct Case {
    SignalLamp lamp;
    float startFront;  // m before the stop line
    bool stops;
  };
  // At amber, 40 m out it can stop; 8 m out at 12 m/s it cannot, and goes.
  const Case cases[] = {{SignalLamp::Red, 60.f, true},
                        {SignalLamp::Amber, 40.f, true},
                        {SignalLamp::Amber, 8.f, false},
                        {SignalLamp::Green, 60.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SignalLampName(c.lamp) << " " << c.startFront << " m out");
    TrafficDirector& d = Crossing(1);
    SetLamp(d, c.lamp, 1000.f);
    TrafficVehicle& v = CarAt(d, 0, kStopLine - c.startFront - 2.1f, 12.f);
    Run(d, 20.f);
    if (c.stops) {
      EXPECT_EQ(v.state, State::Stopping);
      EXPECT_LE(v.front(), kStopLine + 0.05f);
      EXPECT_GT(v.front(), kStopLine - 3.f) << "it drew up to the line";
      EXPECT_NEAR(v.speed, 0.f, 0.05f);
      SetLamp(d, SignalLamp::Green, 1000.f);
      Run(d, 8.f);
      EXPECT_GT(v.rear(), kCrossing + TrafficDirector::kZebraHalf) << "gone at green";
    } else {
      EXPECT_GT(v.rear(), kCrossing + TrafficDirector::kZebraHalf);
    }
    e.DestroyImmediate(&d.gameObject());
  }
}

// The bus's front crossing the stripes is what counts, each way it drives,
// and only at red.
TEST_F(TrafficCrossingTest, TheBusRunningARedLightIsRecordedOnceAndNothingElse) {
  struct Case {
    SignalLamp lamp;
    float speed;  // m/s along the route
    int recorded;
  };
  const Case cases[] = {{SignalLamp::Red, 8.f, 1}, {SignalLamp::Red, -3.f, 1}, {SignalLamp::Amber, 8.f, 0},
                        {SignalLamp::Green, 8.f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SignalLampName(c.lamp) << " at " << c.speed << " m/s");
    TrafficDirector& d = Crossing(0);
    SetLamp(d, c.lamp, 1000.f);
    std::vector<int> heard;
    d.watcher()->onRedLightRun.Add([&heard](int light) { heard.push_back(light); });
    float z = c.speed > 0.f ? kCrossing - 30.f : kCrossing + 30.f;
    PutBus(z, 0.f, c.speed);
    for (int frame = 0; frame < 60 * 15; ++frame) {
      z += c.speed * kFrame;
      busObject->transform().SetPosition({0.f, 0.f, z});
      d.Step(kFrame);
    }
    EXPECT_EQ(d.watcher()->count(), c.recorded);
    EXPECT_EQ(heard, std::vector<int>(static_cast<std::size_t>(c.recorded), 0));
    e.DestroyImmediate(&d.gameObject());
  }
}

TEST_F(TrafficCrossingTest, PedestriansCrossOnlyWhileTheCarsAreHeldAndTheCarsWaitForThem) {
  TrafficDirector& d = Crossing(2, 12);
  TrafficLightCycle& c = d.cycleAt(0);
  c.green = 8.f;
  c.amber = 2.f;
  c.red = 14.f;
  // A car comes up to the crossing now and then.
  int crossings = 0;
  bool wasCrossing[12] = {};
  for (int frame = 0; frame < 60 * 240; ++frame) {
    for (std::size_t i = 0; i < 2; ++i)
      if (!d.vehicles()[i].onRoad() || d.vehicles()[i].distance > kCrossing + 40.f)
        CarAt(d, i, kCrossing - 90.f - 40.f * static_cast<float>(i), 10.f);
    d.Step(kFrame);
    for (std::size_t p = 0; p < d.pedestrians().size(); ++p) {
      const TrafficPedestrian& walker = d.pedestrians()[p];
      const bool crossing = walker.state == TrafficPedestrian::State::Crossing;
      if (crossing && !wasCrossing[p]) {
        ++crossings;
        ASSERT_EQ(d.LampAt(0), SignalLamp::Red) << "stepped out at " << SignalLampName(d.LampAt(0));
      }
      wasCrossing[p] = crossing;
      if (!crossing) {
        ASSERT_GT(std::abs(walker.side), route.width * 0.5f) << "on the road away from the crossing";
        continue;
      }
      for (const TrafficVehicle& v : d.vehicles()) {
        const TrafficDirector::RoadBox car = TrafficDirector::BoxOf(v);
        ASSERT_FALSE(v.onRoad() && car.Overlaps({walker.distance - 0.3f, walker.distance + 0.3f, walker.side - 0.3f,
                                                 walker.side + 0.3f}))
            << "a car is on a pedestrian";
      }
    }
  }
  EXPECT_GT(crossings, 0) << "people do cross";
}

}  // namespace
}  // namespace game::test
