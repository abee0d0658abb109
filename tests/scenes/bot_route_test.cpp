// The autoplay bot on a level's road alone: the road, its zones and the bus
// body, no game classes. The test plays the game's part: a zone whose box
// holds the bus's box closes and the next one opens.

#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/build_driving_controls.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "scenes/level_bus_builder.h"
#include "scenes/level_data.h"
#include "scenes/level_plan.h"
#include "scenes/level_road_builder.h"
#include "scenes/level_shapes.h"
#include "scenes/level_stop_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class BotOnRoad {
 public:
  explicit BotOnRoad(const scenes::LevelData& level) : data(level), bus(scenes::DefaultBusData()) {
    e.log.echo = false;
    e.AddSubsystem<engine::PhysicsWorld>();
    const scenes::LevelPalette palette = scenes::LevelPalette::For(level.mode);
    engine::GameObject* root = engine::GameObject::Create("Level");
    scenes::BuildLevelRoad(*root, level, palette);
    plan = root->AddComponent<scenes::LevelPlan>();
    plan->centreLine = level.route.CentreLine();
    auto addStop = [&](scenes::LevelPlan::StopKind kind, const engine::Bounds& box, const char* tag) {
      engine::GameObject& zone = scenes::BuildZone(*root, tag, tag, box, level, palette);
      zone.SetActive(plan->stops.empty());
      plan->stops.push_back({kind, &zone, box, level.route.DistanceOf(box.center)});
    };
    addStop(scenes::LevelPlan::StopKind::Pickup, level.pickup.zone, "Pick_Passengers");
    if (level.fuel) addStop(scenes::LevelPlan::StopKind::Fuel, level.fuel->zone, "Fuel");
    addStop(scenes::LevelPlan::StopKind::Dropoff, level.dropoff.zone, "Drop_Passengers");

    const scenes::LevelBusBody body = scenes::BuildBusBody(bus);
    car = body.car;
    body.bus->transform().SetPosition(level.start.position);
    body.bus->transform().SetEulerAngles({0.f, level.start.heading, 0.f});
    body.bus->SetActive(true);
    bot = body.bus->AddComponent<app::AutoplayBot>();
    bot->plan = plan;
    car->SetDriver(bot);
  }

  engine::Bounds BusBox() const { return car->gameObject().GetComponent<engine::BoxCollider>()->bounds(); }

  // Runs until every stop is made or the time is up; the game's part done as the bus stands in a zone.
  void Play(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && made.size() < plan->stops.size(); ++frame) {
      e.Step(kFrame);
      const glm::vec3 p = car->transform().position();
      leftRoad |= !data.route.OnRoad(p);
      const auto& stop = plan->stops[made.size()];
      if (stop.bounds.ContainsBounds(BusBox()) && car->speed() < 0.5f) {
        stop.zone->SetActive(false);
        made.push_back(p);
        if (made.size() < plan->stops.size()) plan->stops[made.size()].zone->SetActive(true);
      }
    }
  }

  engine::Engine e;
  scenes::LevelData data;
  scenes::BusData bus;
  scenes::LevelPlan* plan = nullptr;
  engine::CarController* car = nullptr;
  app::AutoplayBot* bot = nullptr;
  std::vector<glm::vec3> made;
  bool leftRoad = false;
};

// Every shipped level's road: each stop is made standing fully inside its zone, the bus never leaves the road.
TEST(BotRoute, DrivesEveryLevelStoppingInsideEachZone) {
  engine::Engine loader;
  loader.log.echo = false;
  const scenes::BusData bus = scenes::LoadBusData();
  for (int mode : {0, 1}) {
    const scenes::ModeLevels set = scenes::LoadModeLevels(mode, bus);
    for (const scenes::LevelData& level : set.levels) {
      BotOnRoad run(level);
      // Time enough for a bus averaging 3 m/s, turns and stops included, on roads up to 1.7 km.
      run.Play(60.0 + level.route.Length() / 3.0);
      EXPECT_EQ(run.made.size(), run.plan->stops.size()) << level.file << ": bot " << app::BotPhaseName(run.bot->phase())
                                                         << " at " << run.bot->progress() << " m";
      EXPECT_FALSE(run.leftRoad) << level.file;
      for (int i = 0; i < 5; ++i) run.e.Step(kFrame);  // a fixed tick or two for the bot to see it
      EXPECT_EQ(run.bot->nextStop(), run.plan->stops.size()) << level.file;
      EXPECT_EQ(run.bot->phase(), app::AutoplayBot::Phase::Done) << level.file;
    }
  }
}

// Held by the game (no control), the bot lets go; given control back it drives on.
TEST(BotRoute, LetsGoWhileTheGameHoldsTheBus) {
  engine::Engine loader;
  loader.log.echo = false;
  BotOnRoad run(scenes::FallbackLevel(0, 0, scenes::DefaultBusData()));
  for (int i = 0; i < 300; ++i) run.e.Step(kFrame);
  EXPECT_GT(run.car->speed(), 10.f);
  run.car->canControl = false;
  run.car->rigidbody()->drag = 5.f;
  for (int i = 0; i < 120; ++i) run.e.Step(kFrame);
  EXPECT_EQ(run.bot->phase(), app::AutoplayBot::Phase::Held);
  EXPECT_EQ(run.car->input().throttle, 0.f);
  EXPECT_LT(run.car->speed(), 0.5f);
  run.car->canControl = true;
  run.car->rigidbody()->drag = 0.01f;
  run.Play(120.0);
  EXPECT_EQ(run.made.size(), 2u);
}

// A cut scene hides the driving controls but leaves control on: a player
// has no pedals then, so the bot gives no input until they are back.
TEST(BotRoute, GivesNoInputWhileTheDrivingControlsAreHidden) {
  engine::Engine loader;
  loader.log.echo = false;
  BotOnRoad run(scenes::FallbackLevel(0, 0, scenes::DefaultBusData()));
  engine::GameObject* controls = engine::GameObject::Create("rccCanvas");
  engine::BuildDrivingControls(*controls);
  for (int i = 0; i < 300; ++i) run.e.Step(kFrame);
  EXPECT_GT(run.car->speed(), 10.f);
  controls->SetActive(false);
  run.car->rigidbody()->drag = 5.f;
  for (int i = 0; i < 120; ++i) run.e.Step(kFrame);
  EXPECT_TRUE(run.car->canControl);
  EXPECT_EQ(run.bot->phase(), app::AutoplayBot::Phase::Held);
  EXPECT_EQ(run.car->input().throttle, 0.f);
  EXPECT_EQ(run.car->input().brake, 0.f);
  EXPECT_LT(run.car->speed(), 0.5f);
  controls->SetActive(true);
  run.car->rigidbody()->drag = 0.01f;
  run.Play(120.0);
  EXPECT_EQ(run.made.size(), 2u);
}

// Stopped past the zone's centre (pushed there), the bot backs up into it.
TEST(BotRoute, BacksUpIntoAZoneItOvershot) {
  engine::Engine loader;
  loader.log.echo = false;
  BotOnRoad run(scenes::FallbackLevel(0, 0, scenes::DefaultBusData()));
  run.car->transform().SetPosition({0.f, 0.f, 106.f});  // the pick-up zone's centre is at z = 100
  run.Play(30.0);
  ASSERT_GE(run.made.size(), 1u);
  EXPECT_LT(run.made[0].z, 104.f);
}

}  // namespace
