/*
 * Lets scripts drive the player vehicle and read it back. `drive` stores a held input in the
 * vehicle's PlayerDriver, and `vehicle` reports the motion and state of the vehicle that is active
 * at that moment; both look it up afresh, so they follow a change of vehicle. `autopilot` works
 * through one AutoplayBotSwitch that lives as long as its handler and remembers the driving style
 * between commands. `weather_effects` needs no vehicle and sets flags on the sound manager.
 */
#include "app/driver_drive_commands.h"

#include "app/autoplay_bot.h"
#include "app/autoplay_bot_switch.h"
#include "app/driver.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/physics/rigidbody.h"
#include "state/sound_manager.h"

#include <memory>

namespace app {

using Json = nlohmann::json;

namespace {

// Fails with the command's default code when no player vehicle is active, so callers can use the
// reference without a check.
engine::CarController& PlayerBus(const char* cmd) {
  engine::CarController* car = engine::CarController::ActivePlayerVehicle();
  if (!car) Driver::Fail(std::string(cmd) + ": there is no player vehicle in the loaded scenes");
  return *car;
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

// A missing pedal reads as 0, that is, released. `low` is 0 for throttle and brake and -1 for
// steer, so -0.5 is a valid steer but fails as a brake.
float Pedal(const Json& c, const char* name, float low) {
  const double v = Driver::NumberField(c, name, 0.0);
  if (v < low || v > 1.0)
    Driver::Fail(std::string("drive: field '") + name + "' must be between " + (low < 0 ? "-1" : "0") + " and 1",
                 DriverErrorCode::OutOfRange);
  return static_cast<float>(v);
}

}  // namespace

// The autopilot handler captures the switch by shared pointer because std::function may copy its
// target; the copies then share one switch and one style.
void RegisterDriveCommands(Driver& driver) {
  // Kept by the command for the driver's lifetime; it outlives no engine.
  auto autopilot = std::make_shared<AutoplayBotSwitch>(driver.app().engine());

  driver.Register("drive", {"throttle", "brake", "steer", "handbrake", "gear"}, [](const Json& c) {
    engine::CarController& car = PlayerBus("drive");
    engine::PlayerDriver* player = car.gameObject().GetComponent<engine::PlayerDriver>();
    if (!player) Driver::Fail("drive: the player vehicle '" + car.gameObject().name + "' has no player driver");
    // Starts from the input now held, but only the gear carries over when left out. The other four
    // fields are written each time: throttle 1 followed by a command with just steer 0.5 leaves
    // the throttle at 0.
    engine::VehicleInput input = player->input();
    input.throttle = Pedal(c, "throttle", 0.f);
    input.brake = Pedal(c, "brake", 0.f);
    input.steer = Pedal(c, "steer", -1.f);
    input.handbrake = Driver::BoolField(c, "handbrake", false);
    if (c.contains("gear")) {
      const std::string gear = Driver::StringField(c, "gear");
      if (gear == "drive") input.gear = engine::GearRequest::Drive;
      else if (gear == "reverse") input.gear = engine::GearRequest::Reverse;
      else Driver::Fail("drive: field 'gear' must be \"drive\" or \"reverse\"", DriverErrorCode::OutOfRange);
    }
    // Comes after all the checks. `input` is a copy, so a command refused on its last field leaves
    // the held input as it was.
    player->Set(input);
    return Json::object();
  });

  driver.Register("vehicle", {}, [](const Json&) {
    engine::CarController& car = PlayerBus("vehicle");
    const engine::Transform& t = car.transform();
    // May be null; "kinematic" then reads false and "drag" 0.
    const engine::Rigidbody* body = car.rigidbody();
    Json answer{{"name", car.gameObject().name},
                {"speed", car.speed()},
                {"position", Vec(t.position())},
                {"forward", Vec(t.forward())},
                {"canControl", car.canControl},
                {"kinematic", body ? body->isKinematic : false},
                {"drag", body ? body->drag : 0.f},
                {"gear", engine::VehicleGearName(car.currentGear())},
                {"active", car.gameObject().activeInHierarchy()}};
    // The key appears only while an enabled bot sits on this vehicle, so its absence means the bot
    // is not driving.
    if (const auto* bot = car.gameObject().GetComponent<AutoplayBot>(); bot && bot->isActiveAndEnabled())
      answer["autopilot"] = Json{{"phase", BotPhaseName(bot->phase())}, {"nextStop", bot->nextStop()},
                                 {"progress", bot->progress()}};
    return answer;
  });

  // The bus's rain or snow effect for the next level that loads, as the weather picker sets them.
  driver.Register("weather_effects", {"rain", "snow"}, [](const Json& c) {
    game::SoundManager* sound = game::SoundManager::Instance;
    if (!sound) Driver::Fail("weather_effects: there is no sound service yet (advance past the splash first)");
    // Each defaults to false, so the command sets both effects: {"rain":true} also turns snow off,
    // and no fields turn both off.
    const bool rain = Driver::BoolField(c, "rain", false), snow = Driver::BoolField(c, "snow", false);
    if (rain && snow) Driver::Fail("weather_effects: rain and snow cannot both be on");
    sound->SetRainyEnv(rain);
    sound->SetSnowEnv(snow);
    // Read back from the sound manager rather than echoed from the command.
    return Json{{"rain", sound->israinyEnv()}, {"snow", sound->isSnowEnv()}};
  });

  // autopilot: `on`, and optionally how the bot drives from now on:
  // `cruise_kmh` (10 to 90, default 40) and `speeding` (true: it ignores the
  // speed cameras and gets caught; default false: it keeps under 60 km/h
  // past them). Fields left out keep the bot's style as it was.
  driver.Register("autopilot", {"on", "cruise_kmh", "speeding"}, [autopilot](const Json& c) {
    // Has no fallback, so `on` must be given even when the command is meant to change only the
    // style.
    const bool on = Driver::BoolField(c, "on");
    // A copy: if a field below is refused, the switch keeps its old style.
    AutoplayBotSwitch::Style style = autopilot->style();
    if (c.contains("cruise_kmh")) {
      const double kmh = Driver::NumberField(c, "cruise_kmh");
      if (!(kmh >= 10.0 && kmh <= 90.0))
        Driver::Fail("autopilot: field 'cruise_kmh' must be between 10 and 90", DriverErrorCode::OutOfRange);
      style.cruiseKmh = static_cast<float>(kmh);
    }
    if (c.contains("speeding")) style.speeding = Driver::BoolField(c, "speeding");
    // The style goes in before the switch is thrown, so a bot turned on here finds it in place.
    // With `on` false it is still stored for the next time.
    autopilot->SetStyle(style);
    engine::CarController* car = autopilot->Set(on);
    // No vehicle is not a failure here, unlike in `drive`: the command succeeds with a warning in
    // the log and an empty "vehicle".
    if (!car && on) engine::Log::Warning("autopilot: no player vehicle yet; the bot takes the next level's bus");
    return Json{{"on", on},
                {"vehicle", car ? car->gameObject().name : ""},
                {"cruise_kmh", style.cruiseKmh},
                {"speeding", style.speeding}};
  });
}

}  // namespace app
