/*
 * Covers the aids that help the driver: the pointer to the next stop, the speedometer and the
 * camera key. The first tests call the static rules directly with plain numbers, for choice of
 * stop, arrow angle and wording. The later ones start a City level, let it run for some seconds
 * and compare what the HUD shows with the bus and zones in the world, which also proves that the
 * parts are wired together.
 */
#include "../support/city_level_game.h"
#include "app/autoplay_bot_switch.h"
#include "app/game_app.h"
#include "level/next_stop_pointer.h"
#include "level/speedometer_display.h"
#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

using game::NextStopPointer;
using Kind = NextStopPointer::StopKind;

// Kind decides before distance: a pick-up 60 m away beats a drop-off at 3 m, and only among stops
// of one kind does the nearest win, 20 m over 70 m. Closed stops never count.
TEST(NextStopPointerChoice, PicksTheOpenStopInTheOrderTheLevelPlaysThem) {
  struct Case {
    const char* what;
    std::vector<NextStopPointer::Candidate> stops;
    std::optional<Kind> expected;
    float distance;
  };
  // The bus stands 1 m up while most stops lie at 0, and distances are still flat: (30, 40) gives
  // 50. In the height case a stop 40 m up and 30 m ahead reads 30, where a full 3D distance would
  // be about 49.2.
  const glm::vec3 bus{0.f, 1.f, 0.f};
  const std::vector<Case> cases = {
      {"nothing open", {{Kind::Pickup, {0, 0, 50}, false}, {Kind::Dropoff, {0, 0, 90}, false}}, std::nullopt, 0.f},
      {"only the pick-up", {{Kind::Pickup, {30, 0, 40}, true}, {Kind::Dropoff, {0, 0, 10}, false}}, Kind::Pickup, 50.f},
      {"fuel after pick-up", {{Kind::Pickup, {0, 0, 5}, false}, {Kind::Fuel, {0, 0, -80}, true}}, Kind::Fuel, 80.f},
      {"pick-up before a nearer drop-off", {{Kind::Dropoff, {0, 0, 3}, true}, {Kind::Pickup, {0, 0, 60}, true}},
       Kind::Pickup, 60.f},
      {"nearest of one kind", {{Kind::Dropoff, {0, 0, 70}, true}, {Kind::Dropoff, {-20, 0, 0}, true}}, Kind::Dropoff,
       20.f},
      {"height does not count", {{Kind::Pickup, {0, 40, 30}, true}}, Kind::Pickup, 30.f},
      {"a broken position is skipped",
       {{Kind::Pickup, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, true}, {Kind::Dropoff, {0, 0, 12}, true}},
       Kind::Dropoff, 12.f},
  };
  for (const Case& c : cases) {
    const auto target = NextStopPointer::ChooseTarget(bus, c.stops);
    // Fatal on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(target.has_value(), c.expected.has_value()) << c.what;
    if (!target) continue;
    EXPECT_EQ(target->kind, *c.expected) << c.what;
    EXPECT_NEAR(target->distance, c.distance, 1e-3f) << c.what;
  }
}

TEST(NextStopPointerChoice, ArrowTurnsTowardsTheStopAsTheDriverSeesIt) {
  // Headings here are +z for north and +x for east. Angles are in degrees and grow anticlockwise,
  // so a stop on the right is negative.
  const glm::vec3 at{10.f, 0.f, 10.f}, north{0.f, 0.f, 1.f};
  EXPECT_NEAR(NextStopPointer::ArrowAngle(at, north, at + glm::vec3(0, 0, 50)), 0.f, 1e-3f);     // ahead: up
  EXPECT_NEAR(NextStopPointer::ArrowAngle(at, north, at + glm::vec3(50, 0, 0)), -90.f, 1e-3f);   // right: clockwise
  EXPECT_NEAR(NextStopPointer::ArrowAngle(at, north, at + glm::vec3(-50, 0, 0)), 90.f, 1e-3f);   // left
  // Straight behind may come out as 180 or -180, which turn the arrow the same way, so only the
  // size is checked.
  EXPECT_NEAR(std::fabs(NextStopPointer::ArrowAngle(at, north, at - glm::vec3(0, 0, 9))), 180.f, 1e-3f);
  // Driving east, a stop to the north is on the left.
  EXPECT_NEAR(NextStopPointer::ArrowAngle(at, {1, 0, 0}, at + glm::vec3(0, 0, 30)), 90.f, 1e-3f);
  // A bus exactly on the stop has no direction to it; the answer must be a plain 0, not a NaN that
  // would reach the arrow's rotation.
  EXPECT_EQ(NextStopPointer::ArrowAngle(at, north, at), 0.f);
}

TEST(NextStopPointerChoice, DistancesReadAsADriverReadsThem) {
  // Steps get coarser with distance: 49.4 keeps whole metres, 123 goes to the nearest 5, and 436
  // to the nearest 10, since steps of 5 would give 435. Negative and infinite input reads 0.
  EXPECT_EQ(NextStopPointer::ShownMetres(12.4f), 12);
  EXPECT_EQ(NextStopPointer::ShownMetres(49.4f), 49);
  EXPECT_EQ(NextStopPointer::ShownMetres(123.f), 125);
  EXPECT_EQ(NextStopPointer::ShownMetres(436.f), 440);
  EXPECT_EQ(NextStopPointer::ShownMetres(-3.f), 0);
  EXPECT_EQ(NextStopPointer::ShownMetres(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(NextStopPointer::Format(Kind::Fuel, 80.2f), "Fuel 80 m");
  EXPECT_EQ(NextStopPointer::Format(Kind::Dropoff, 7.f), "Drop-off 7 m");
}

TEST(SpeedometerDisplayFormat, WholeKilometresAnHour) {
  EXPECT_EQ(game::SpeedometerDisplay::Format(0.f), "0 km/h");
  EXPECT_EQ(game::SpeedometerDisplay::Format(41.6f), "42 km/h");
  // Reversing shows the size of the speed, without a sign.
  EXPECT_EQ(game::SpeedometerDisplay::Format(-12.2f), "12 km/h");
  EXPECT_EQ(game::SpeedometerDisplay::Format(std::numeric_limits<float>::quiet_NaN()), "0 km/h");
}

// City level 0 as the game builds it: the aids on the HUD follow the bus.
class DrivingAidsInLevel : public CityLevelGame {
 protected:
  // A fatal failure inside the helper only leaves the helper; the wrapper makes SetUp stop as
  // well, so no test body runs on a half-started level.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartCityLevel("aids")); }
};

TEST_F(DrivingAidsInLevel, PointsAtThePickupStopWithItsDistance) {
  Run(1.0);
  engine::GameObject* aids = Find("DrivingAids");
  ASSERT_NE(aids, nullptr);
  auto* pointer = aids->GetComponent<NextStopPointer>();
  ASSERT_NE(pointer, nullptr);
  ASSERT_TRUE(pointer->target().has_value());
  EXPECT_EQ(pointer->target()->kind, Kind::Pickup);

  engine::GameObject* zone = Find("PickZone");
  engine::CarController* bus = engine::CarController::ActivePlayerVehicle();
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(bus, nullptr);
  const glm::vec3 a = bus->transform().position(), b = zone->transform().position();
  // Measured over x and z only, like the pointer does it, so the zone's height does not enter.
  const float metres = glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  EXPECT_NEAR(pointer->target()->distance, metres, 0.01f);
  EXPECT_EQ(Find("nextStopText")->GetComponent<engine::Text>()->text, NextStopPointer::Format(Kind::Pickup, metres));
  EXPECT_TRUE(Find("nextStopPanel")->activeSelf());
}

TEST_F(DrivingAidsInLevel, FindsAStopZoneTheLevelAddsLater) {
  Run(1.0);
  engine::CarController* bus = engine::CarController::ActivePlayerVehicle();
  ASSERT_NE(bus, nullptr);
  engine::GameObject* zone = engine::GameObject::Create("LatePickZone");
  // The tag and the trigger box are what make this plain object a pick-up zone; its name plays no
  // part in the setup.
  zone->tag = game::TBusManager::kPickTag;
  // An offset of 3 and 4 m puts the zone 5 m away, near enough to win over the level's own
  // pick-up. The tolerance below leaves room for the bus to settle during the second that follows.
  zone->transform().SetPosition(bus->transform().position() + glm::vec3(3.f, 0.f, 4.f));
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  Run(1.0);
  auto* pointer = Find("DrivingAids")->GetComponent<NextStopPointer>();
  ASSERT_TRUE(pointer->target().has_value());
  EXPECT_NEAR(pointer->target()->distance, 5.f, 0.5f);
}

TEST_F(DrivingAidsInLevel, SpeedometerShowsTheBusSpeedWhileItDrives) {
  app::AutoplayBotSwitch bot(game->engine());
  bot.Set(true);
  Run(5.0);
  engine::GameObject* aids = Find("DrivingAids");
  ASSERT_NE(aids, nullptr);
  auto* speedo = aids->GetComponent<game::SpeedometerDisplay>();
  ASSERT_NE(speedo, nullptr);
  engine::CarController* bus = engine::CarController::ActivePlayerVehicle();
  ASSERT_NE(bus, nullptr);
  // Makes sure the bus is really moving; at rest the comparisons below would hold with a
  // speedometer stuck at 0.
  EXPECT_GT(bus->speed(), 5.f);
  EXPECT_EQ(speedo->shownKmh(), game::SpeedometerDisplay::WholeKmh(bus->speed()));
  EXPECT_GT(Find("speedGauge")->GetComponent<engine::Image>()->fillAmount(), 0.f);
  EXPECT_EQ(Find("speedText")->GetComponent<engine::Text>()->text, game::SpeedometerDisplay::Format(bus->speed()));
}

TEST_F(DrivingAidsInLevel, CameraKeyCyclesChaseDriverAndTheLevelsStaticView) {
  Run(13.0);  // past the intro: the driving camera is the one in use
  game::TGameManager* gm = game::TGameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  engine::VehicleCamera* camera = gm->rcc_Camera.get();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->gameObject().activeInHierarchy());
  ASSERT_EQ(camera->staticPoint.get(), gm->staticCam.get());
  // The static camera stands over this level, not at the origin.
  EXPECT_GT(gm->staticCam->transform().position().y, 20.f);

  std::vector<int> modes{camera->cameraMode()};
  for (int press = 0; press < 3; ++press) {
    camera->ChangeCamera();
    // The camera needs some frames after the key before its position can be judged.
    Run(0.1);
    modes.push_back(camera->cameraMode());
    if (camera->cameraMode() == engine::VehicleCamera::kStaticMode) {
      const glm::vec3 at = camera->transform().position(), spot = gm->staticCam->transform().position();
      EXPECT_LT(glm::length(at - spot), 0.01f);
    }
  }
  // The starting mode and three presses give four entries; the last 0 shows that the cycle wraps
  // round.
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
