// How the traffic drives: along its lane round a bend and out at the road's
// end, keeping its gap to whatever is ahead, passing or waiting behind a bus
// that stands in the road, stopping at the closed railway, and a touch of the
// bus that never holds either of them.

#include "level/traffic/traffic_vehicle.h"
#include "traffic_road_fixture.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

using State = TrafficVehicle::State;

// One car alone, put at the road's start going the route's way.
TrafficVehicle& Alone(TrafficDirector& d, float distance = 20.f) {
  d.Step(TrafficRoadTest::kFrame);
  TrafficVehicle& v = d.vehicle(0);
  v.state = State::Driving;
  v.direction = 1;
  v.laneSide = v.side = 3.f;
  v.distance = distance;
  v.speed = 8.f;
  v.cruise = 12.f;
  return v;
}

TEST_F(TrafficRoadTest, ACarFollowsItsLaneRoundTheBendLeavesAtTheEndAndComesBack) {
  TrafficDirector& d = Traffic(1);
  TrafficVehicle& v = Alone(d);
  float slowestInBend = 99.f;
  bool left = false, back = false;
  for (int frame = 0; frame < 60 * 90 && !back; ++frame) {
    d.Step(kFrame);
    if (!v.onRoad()) {
      left = true;
      continue;
    }
    if (left) back = true;
    const glm::vec3 at = d.PositionOf(v);
    ASSERT_TRUE(route.OnRoad(at, 0.5f)) << "off the road at " << v.distance;
    ASSERT_NEAR(v.side, v.laneSide, 1e-4f) << "out of its lane with nothing to pass";
    // Its lane is the right of the way it drives: +x on the way north, -z on the way east.
    if (v.distance < 370.f && v.distance > 0.f) {
      ASSERT_NEAR(at.x, 3.f, 0.01f);
    }
    if (v.distance > 430.f && v.distance < route.Length() - 5.f) {
      ASSERT_NEAR(at.z, 397.f, 0.01f);
    }
    if (v.distance > 395.f && v.distance < 410.f) slowestInBend = std::min(slowestInBend, v.speed);
  }
  EXPECT_TRUE(left) << "it left at the road's end";
  EXPECT_TRUE(back) << "and came in again";
  EXPECT_LT(slowestInBend, TrafficVehicle::BendSpeed(1.f / route.turnRadius) + 0.2f) << "slowed for the bend";
}

// The car-following rule alone: a follower behind a leader that keeps a
// speed; it never reaches the leader, and ends at the leader's speed with at
// least the standstill gap plus its headway.
TEST(TrafficVehicleGap, AFollowerNeverReachesTheLeaderAndSettlesBehindIt) {
  struct Case {
    float leaderSpeed, followerSpeed, gap;
  };
  const Case cases[] = {{0.f, 12.f, 80.f}, {0.f, 8.f, 20.f}, {5.f, 13.f, 15.f}, {10.f, 10.f, 4.f}, {0.f, 0.f, 3.f}};
  for (const Case& c : cases) {
    float gap = c.gap, speed = c.followerSpeed, least = gap;
    for (int i = 0; i < 60 * 60; ++i) {
      speed = TrafficVehicle::NextSpeed(speed, 13.f, gap, c.leaderSpeed, 1.f / 60.f);
      gap += (c.leaderSpeed - speed) / 60.f;
      least = std::min(least, gap);
    }
    SCOPED_TRACE(testing::Message() << "leader " << c.leaderSpeed << " follower " << c.followerSpeed << " gap "
                                    << c.gap);
    EXPECT_GT(least, TrafficVehicle::kStandstillGap * 0.5f) << "it came too close";
    EXPECT_NEAR(speed, c.leaderSpeed, 0.3f);
    EXPECT_GE(gap, TrafficVehicle::kStandstillGap + c.leaderSpeed * TrafficVehicle::kHeadway * 0.8f - 0.2f);
  }
}

TEST_F(TrafficRoadTest, CarsInOneLaneQueueWithoutTouching) {
  TrafficDirector& d = Traffic(4);
  d.Step(kFrame);
  // The front car crawls; the others start close behind at speed.
  for (std::size_t i = 0; i < 4; ++i) {
    TrafficVehicle& v = d.vehicle(i);
    v.state = State::Driving;
    v.direction = 1;
    v.laneSide = v.side = 3.f;
    v.distance = 100.f - 12.f * static_cast<float>(i);
    v.speed = i == 0 ? 2.f : 12.f;
    v.cruise = i == 0 ? 2.f : 13.f;
  }
  for (int frame = 0; frame < 60 * 40; ++frame) {
    d.Step(kFrame);
    for (std::size_t i = 1; i < 4; ++i) {
      const TrafficVehicle& ahead = d.vehicles()[i - 1];
      const TrafficVehicle& v = d.vehicles()[i];
      ASSERT_GT(ahead.rear() - v.front(), 1.f) << "car " << i << " at frame " << frame;
    }
  }
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(d.vehicles()[i].state, State::Following);
    EXPECT_NEAR(d.vehicles()[i].speed, 2.f, 0.2f);
  }
}

// A bus standing in the road on the straight: at the centre a car passes in
// its lane, a little over it moves across to pass, far over it waits behind.
TEST_F(TrafficRoadTest, ACarPassesABusWhereTheRoadLeavesRoomAndWaitsBehindItWhereNot) {
  struct Case {
    float busSide;
    bool passes;
  };
  for (const Case c : {Case{0.f, true}, Case{0.9f, true}, Case{2.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "bus " << c.busSide << " m right of the centre");
    TrafficDirector& d = Traffic(1);
    PutBus(150.f, c.busSide);
    TrafficVehicle& v = Alone(d, 100.f);
    Run(d, 25.f);
    const TrafficDirector::RoadBox bus = *d.BusBox();
    if (c.passes) {
      EXPECT_GT(v.rear(), bus.to) << "it got past";
    } else {
      EXPECT_EQ(v.state, State::Waiting);
      EXPECT_GE(bus.from - v.front(), TrafficVehicle::kStandstillGap * 0.5f);
      EXPECT_LT(bus.from - v.front(), 6.f) << "it waits right behind";
    }
    EXPECT_EQ(d.contacts(), 0);
    e.DestroyImmediate(&d.gameObject());
  }
}

TEST_F(TrafficRoadTest, CarsWaitAtTheRailwayWhileTheTrainIsNearAndGoOnAfter) {
  TrafficDirector& d = Traffic(1);
  d.setup.railway = 200.f;
  engine::GameObject* train = engine::GameObject::Create("Train");
  train->transform().SetPosition({-30.f, 0.f, 200.f});
  d.train = train;
  TrafficVehicle& v = Alone(d, 120.f);
  Run(d, 20.f);
  EXPECT_EQ(v.state, State::Waiting);
  EXPECT_LE(v.front(), 200.f - 4.f) << "short of the rails";
  EXPECT_NEAR(v.speed, 0.f, 0.05f);
  train->transform().SetPosition({-300.f, 0.f, 200.f});  // gone by
  Run(d, 5.f);
  EXPECT_GT(v.rear(), 200.f);
}

// The bus drives into a car standing in its way: the car stops where it is,
// the bus loses speed but is never held, and once the bus has moved off the
// car drives on.
TEST_F(TrafficRoadTest, ATouchSlowsTheBusStopsTheCarAndHoldsNeither) {
  TrafficDirector& d = Traffic(1);
  TrafficVehicle& v = Alone(d, 200.f);
  v.cruise = 0.5f;
  v.speed = 0.f;
  PutBus(185.f, 2.f, 6.f);
  float z = 185.f;
  bool touched = false;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    // The bus is driven on at whatever speed it has left, as its wheels would.
    z += busBody->velocity.z * kFrame;
    busObject->transform().SetPosition({2.f, 0.f, z});
    const float before = busBody->velocity.z;
    d.Step(kFrame);
    if (v.state == State::Contact && !touched) {
      touched = true;
      EXPECT_LE(busBody->velocity.z, before * 0.5f + 0.01f) << "the bus lost speed at the touch";
      EXPECT_GT(busBody->velocity.z, 1.f) << "but keeps going";
      EXPECT_NEAR(v.speed, 0.f, 1e-6f);
    }
    if (touched && z > 230.f) busBody->velocity.z = 6.f;  // driven off
  }
  ASSERT_TRUE(touched);
  EXPECT_EQ(d.contacts(), 1);
  EXPECT_GT(z, 240.f) << "the bus went on through";
  EXPECT_NE(v.state, State::Contact) << "the car moves again once the bus has gone";
}

}  // namespace
}  // namespace game::test
