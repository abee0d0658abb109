// Every level of both modes played by the autoplay bot in-process, one
// weather each (the six weathers taken in turn), at the fixed frame step and
// seed: the bus boards every passenger, stops at the fuel station where the
// level has one, drops everyone off and the complete panel opens; on the way
// it never leaves the road, no speed camera catches it and it runs no red
// light, and the traffic never drives through the bus, another vehicle, a
// walking passenger or the railway with the train coming. The later levels
// bring their road signs, and every OffRoad level its animals. Told to speed
// at 80 km/h, the bot is caught by every level's speed camera: each stands
// where a bus can pass it above the limit.

#include "app/autoplay_bot.h"
#include "level/driving_report.h"
#include "level/t_bus_manager.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_passenger.h"
#include "level/t_ui_manager.h"
#include "level/traffic/red_light_watcher.h"
#include "level/traffic/traffic_director.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/level_cinematics_data.h"
#include "scenes/level_data.h"
#include "scenes/level_scene_builder.h"
#include "scenes/level_scene_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 60 * 900;  // 15 simulated minutes
constexpr const char* kWeathers[] = {"Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow"};

std::string SceneFor(int mode, int index) {
  return std::string(mode == 0 ? "City" : "OffRoad") + kWeathers[(mode * 10 + index) % 6];
}

class AllLevels : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  AllLevels() : e(1) {
    e.log.echo = false;
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }
  // Loads the level's scene and puts the autoplay bot at the wheel; null if
  // the scene has no game manager or bus.
  app::AutoplayBot* StartBot(int mode, int index, game::TGameManager*& manager, engine::CarController*& car) {
    if (!e.scenes.LoadScene(SceneFor(mode, index))) return nullptr;
    e.scenes.ProcessLoads();
    manager = engine::FindObjectOfType<game::TGameManager>(true);
    if (!manager) return nullptr;
    manager->testing = true;
    manager->currentMode = mode;
    manager->currentLevel = index;
    e.Step(kFrame);
    car = engine::CarController::ActivePlayerVehicle();
    if (!car) return nullptr;
    auto* bot = car->gameObject().AddComponent<app::AutoplayBot>();
    car->SetDriver(bot);
    return bot;
  }

  // What a player would see as wrong with the traffic right now: a vehicle
  // inside another, inside the bus without having stopped for the touch,
  // on top of a walking passenger, or on the rails by the train.
  static std::string TrafficFault(const game::TrafficDirector& traffic, const game::TGameManager& manager) {
    using Director = game::TrafficDirector;
    const auto& vehicles = traffic.vehicles();
    const std::optional<Director::RoadBox> bus = traffic.BusBox();
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      const game::TrafficVehicle& v = vehicles[i];
      if (!v.onRoad()) continue;
      const Director::RoadBox box = Director::BoxOf(v);
      for (std::size_t j = i + 1; j < vehicles.size(); ++j)
        if (vehicles[j].onRoad() && box.Overlaps(Director::BoxOf(vehicles[j])))
          return "vehicles " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
      if (traffic.TouchesBus(box) && v.state != game::TrafficVehicle::State::Contact)
        return "vehicle " + std::to_string(i) + " (" + game::TrafficVehicleStateName(v.state) + ") drives through the bus";
      if (traffic.RailwayClosed() && traffic.setup.railway &&
          std::abs(v.distance - *traffic.setup.railway) < v.length * 0.5f + 2.f)
        return "vehicle " + std::to_string(i) + " is on the rails with the train coming";
      for (const engine::Ref<game::TPassenger>& ref : manager.passengers) {
        const game::TPassenger* p = ref.get();
        if (!p || !p->gameObject().activeInHierarchy() || p->gameObject().parent()) continue;
        const glm::vec2 at = traffic.Locate(p->transform().position(), bus ? bus->from : 0.f);
        const Director::RoadBox person{at.x - 0.25f, at.x + 0.25f, at.y - 0.25f, at.y + 0.25f};
        if (box.Overlaps(person)) return "vehicle " + std::to_string(i) + " is on a passenger";
      }
    }
    return "";
  }

  static const scenes::LevelData& Level(int mode, int index) {
    const auto& levels = mode == 0 ? scenes::LoadedLevelContent().cityLevels : scenes::LoadedLevelContent().offRoadLevels;
    return levels.at(static_cast<std::size_t>(index));
  }

  engine::Engine e;
};

TEST_P(AllLevels, TheBotCompletesTheLevel) {
  const auto [mode, index] = GetParam();
  const scenes::LevelData& data = Level(mode, index);
  ASSERT_NE(data.file, "built-in level") << "the level has its own file";
  // A section the readers turn down is left out: the level would play without it.
  if (index >= 3) {
    EXPECT_FALSE(data.roadRules.signs.empty()) << data.file << ": no road signs";
  }
  if (mode == 1) {
    EXPECT_TRUE(data.cinematics && !data.cinematics->animals.empty()) << data.file << ": no animals";
  }

  game::TGameManager* manager = nullptr;
  engine::CarController* car = nullptr;
  app::AutoplayBot* bot = StartBot(mode, index, manager, car);
  ASSERT_NE(bot, nullptr);
  engine::Ref<engine::GameObject> panel = e.FindGameObject("LevelCompletePanel", true);
  ASSERT_TRUE(panel);

  game::TLevelManager* level = manager->levelManager.get();
  ASSERT_NE(level, nullptr);
  engine::GameObject* fuelZone = level->fuelStation ? level->fuelStation->fueltriggerObject.get() : nullptr;
  bool fuelOpened = false;
  engine::Ref<game::TrafficDirector> traffic = level->gameObject().GetComponentInChildren<game::TrafficDirector>(true);
  if (mode == 0) {
    ASSERT_TRUE(traffic) << data.file << ": a City level has traffic";
  }
  int frames = 0;
  int contactsAtFinish = -1;  // the touches the traffic counted when the report was finished
  for (; frames < kFrameLimit && !panel->activeInHierarchy(); ++frames) {
    e.Step(kFrame);
    if (fuelZone && fuelZone->activeSelf()) fuelOpened = true;
    const game::DrivingReport* report = game::DrivingReport::Instance.get();
    if (traffic && contactsAtFinish < 0 && report && report->finished()) contactsAtFinish = traffic->contacts();
    if (traffic && traffic->isActiveAndEnabled() && frames % 5 == 0) {
      const std::string fault = TrafficFault(*traffic, *manager);
      ASSERT_EQ(fault, "") << data.file << " after " << frames << " frames";
    }
    if (car->gameObject().activeInHierarchy() && frames % 30 == 0) {
      ASSERT_TRUE(data.route.OnRoad(car->transform().position())) << "off the road after " << frames << " frames";
    }
  }
  ASSERT_TRUE(panel->activeInHierarchy()) << data.file << ": not complete after " << frames << " frames, bot "
                                          << app::BotPhaseName(bot->phase()) << " before stop " << bot->nextStop();
  EXPECT_EQ(manager->busManager->seatedPassengers, data.passengers) << data.file;
  EXPECT_EQ(manager->busManager->busStatus, game::Drop) << data.file;
  game::TUiManager* hud = game::TUiManager::Instance.get();
  ASSERT_NE(hud, nullptr);
  if (data.fuel) {
    EXPECT_TRUE(fuelOpened && !fuelZone->activeSelf()) << data.file << ": the fuel stop was made";
    ASSERT_TRUE(hud->topDownCamIamge);
    EXPECT_FALSE(hud->topDownCamIamge->activeSelf()) << data.file << ": the pump's picture went with the full tank";
  }
  if (traffic) {
    ASSERT_NE(traffic->watcher(), nullptr);
    EXPECT_EQ(traffic->watcher()->count(), 0) << data.file << ": the bot ran a red light";
    const auto& report = game::DrivingReport::LastFinished();
    ASSERT_TRUE(report.has_value()) << data.file << ": a finished driving report";
    EXPECT_EQ(report->redLights, traffic->watcher()->count()) << data.file;
    EXPECT_EQ(report->vehicleContacts, contactsAtFinish) << data.file << ": touches go into the report";
  }
  // The photo's speed is written only when it arms a police stop.
  if (hud->challanSpeedText) {
    EXPECT_EQ(hud->challanSpeedText->text, "") << data.file << ": caught by a speed camera";
  }
}

TEST_P(AllLevels, ASpeedingBotIsCaughtByTheSpeedCamera) {
  const auto [mode, index] = GetParam();
  const scenes::LevelData& data = Level(mode, index);
  if (data.roadRules.speedCameras.empty()) GTEST_SKIP() << data.file << " has no speed camera";

  game::TGameManager* manager = nullptr;
  engine::CarController* car = nullptr;
  app::AutoplayBot* bot = StartBot(mode, index, manager, car);
  ASSERT_NE(bot, nullptr);
  bot->cruiseKmh = 80.f;
  bot->speeding = true;
  game::TUiManager* hud = game::TUiManager::Instance.get();
  ASSERT_TRUE(hud && hud->challanSpeedText);
  // Every level of the mode is in the scene; the police stop is the playing level's.
  ASSERT_TRUE(manager->levelManager);
  engine::Ref<engine::GameObject> police = manager->levelManager->gameObject().Find("RoadRules/PoliceStop 0");
  ASSERT_TRUE(police);
  for (int frames = 0; frames < kFrameLimit && !police->activeSelf(); ++frames) e.Step(kFrame);
  ASSERT_TRUE(police->activeSelf()) << data.file << ": the camera never caught the bus; bot "
                                    << app::BotPhaseName(bot->phase()) << " before stop " << bot->nextStop();
  const std::string& photo = hud->challanSpeedText->text;
  ASSERT_EQ(photo.rfind("SPEED ", 0), 0u) << photo;
  EXPECT_GE(std::stoi(photo.substr(6)), 63) << data.file << ": caught only just over the limit";
}

INSTANTIATE_TEST_SUITE_P(BothModes, AllLevels,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Range(0, scenes::kMaxLevelsPerMode)),
                         [](const auto& info) {
                           const int mode = std::get<0>(info.param);
                           const int index = std::get<1>(info.param);
                           return std::string(mode == 0 ? "City" : "OffRoad") + std::to_string(index) + "_" +
                                  kWeathers[(mode * 10 + index) % 6];
                         });

}  // namespace
