/*
 * Makes a bot component the driver of the player's vehicle, or gives the vehicle back to its
 * player driver. Set stores the choice and acts on the vehicle in play; while the choice is on,
 * the sceneLoaded handler repeats it for the vehicle of each scene that loads. Apply has to run
 * before ApplyStyle, which does nothing on a vehicle without a bot.
 */
#include "app/autoplay_bot_switch.h"

#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"

namespace app {

namespace {

engine::CarController* PlayerVehicleIn(const engine::Scene& scene) {
  for (const auto& root : scene.rootObjects())
    if (auto* car = root->GetComponentInChildren<engine::CarController>(true); car && car->isPlayerVehicle) return car;
  return nullptr;
}

}  // namespace

AutoplayBotSwitch::AutoplayBotSwitch(engine::Engine& engine) : engine_(engine) {
  token_ = engine_.scenes.sceneLoaded.Add([this](engine::Scene& scene, engine::LoadSceneMode) {
    if (!on_) return;
    if (engine::CarController* car = PlayerVehicleIn(scene)) {
      Apply(*car, true);
      ApplyStyle(*car);
    }
  });
}

// The handler holds `this`, so it must be gone before the switch is.
AutoplayBotSwitch::~AutoplayBotSwitch() { engine_.scenes.sceneLoaded.Remove(token_); }

engine::CarController* AutoplayBotSwitch::Set(bool on) {
  on_ = on;
  engine::CarController* car = engine::CarController::ActivePlayerVehicle();
  if (car) {
    Apply(*car, on);
    ApplyStyle(*car);
  }
  return car;
}

void AutoplayBotSwitch::SetStyle(const Style& style) {
  style_ = style;
  if (engine::CarController* car = engine::CarController::ActivePlayerVehicle()) ApplyStyle(*car);
}

void AutoplayBotSwitch::ApplyStyle(engine::CarController& vehicle) const {
  AutoplayBot* bot = vehicle.gameObject().GetComponent<AutoplayBot>();
  if (!bot) return;
  bot->cruiseKmh = style_.cruiseKmh;
  bot->speeding = style_.speeding;
}

void AutoplayBotSwitch::Apply(engine::CarController& vehicle, bool on) {
  engine::GameObject& bus = vehicle.gameObject();
  AutoplayBot* bot = bus.GetComponent<AutoplayBot>();
  if (on) {
    if (!bot) bot = bus.AddComponent<AutoplayBot>();
    bot->SetEnabled(true);
    vehicle.SetDriver(bot);
    return;
  }
  // The bot stays on the bus, disabled, and the next switch on finds and reuses it instead of
  // adding a second one.
  if (bot) bot->SetEnabled(false);
  vehicle.SetDriver(bus.GetComponent<engine::PlayerDriver>());
}

}  // namespace app
