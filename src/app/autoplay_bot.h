#pragma once

// The autoplay bot: a driver of the player's bus that plays a level the way a
// player does, through the same controls.
//
// Requirements: follow the level's road, make every stop fully inside its
// zone, press the HUD's door buttons when they show, sit out what the game
// does on its own (the door views, the fuel stop, the fades), and never touch
// game state except through the vehicle's input and pointer clicks.
//
// Algorithm, each fixed tick (Drive):
//   steering  pure pursuit from the rear axle (the point the bus turns
//             about) to a point a speed-dependent distance ahead on the
//             centre line; the curvature asked for, times the bus's turning
//             radius at its speed, is the steering input.
//   speed     the lowest of the cruise speed, the turn limit (each turn ahead
//             at the speed its radius allows, with room to slow down for it),
//             the stop limit (room to stop with the bus's centre on the
//             centre of the next stop's zone) and, unless told to speed, the
//             camera limit (under 60 km/h past each speed camera) and the
//             traffic limit (room to stop short of the car going its way
//             ahead, a red light's stop line, a person on the road or the
//             closed railway; oncoming cars give way to the bus); throttle
//             and brake close the gap. Stopped short of a zone it creeps on;
//             stopped past it, it backs up in reverse.
//   stops     the next stop is the first of the level plan's stops not yet
//             made; one is made once its zone, having been open, closes (the
//             game switches a zone off when it fires).
// While the game holds the bus (no control, kinematic, or the driving
// controls hidden, as in the police stop's cut scene) the bot lets go of the
// pedals and waits. Each frame (Update) it clicks the door buttons and the
// fine panel's advert button when they are up, as a pointer would, after
// closing whatever a player would close first (the large hint, the review
// dialog's "Later").
//
// Data: the LevelPlan of the level in play (centre line and stops), read
// when the bot starts and again whenever another plan becomes the active one.

#include "app/autoplay_bot_route.h"
#include "platform/core/object.h"
#include "platform/packages/vehicle/vehicle_driver.h"
#include "scenes/level_plan.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class TrafficDirector;
}  // namespace game

namespace app {

class AutoplayBot : public engine::VehicleDriver {
 public:
  enum class Phase { NoPlan, Driving, Reversing, Held, Done };

  const char* KindName() const override { return "AutoplayBot"; }

  float cruiseKmh = 40.f;
  float turnGrip = 2.6f;        // m/s^2 of sideways acceleration the bot allows in turns
  float planDeceleration = 1.f; // m/s^2 it plans its slowing with
  float trafficDeceleration = 2.5f; // m/s^2 it brakes with for traffic and lights
  // Past speed cameras it keeps to cameraKmh, unless told to speed.
  bool speeding = false;
  float cameraKmh = 52.f;
  bool pressButtons = true;
  // Given by a test; null: the active plan of the loaded scenes.
  engine::Ref<scenes::LevelPlan> plan;

  Phase phase() const { return phase_; }
  // Index into the plan's stops of the stop driven to; the stop count once all are made.
  std::size_t nextStop() const { return next_; }
  float progress() const { return progress_; }
  int clicks() const { return clicks_; }

  void Drive(const engine::CarController& vehicle, engine::VehicleInput& input) override;
  void Update() override;

 private:
  bool Replan();
  void MarkStopsMade();
  float StopSpeedLimit(float centreDistance) const;
  float CameraSpeedLimit(float centreDistance) const;
  float TrafficSpeedLimit() const;
  bool DrivingControlsHidden() const;
  void Steer(const engine::CarController& vehicle, engine::VehicleInput& input, float speed);
  void Pedals(engine::VehicleInput& input, float speed, float target);
  void PressIfShown(std::size_t button);

  engine::Ref<scenes::LevelPlan> active_;
  engine::Ref<game::TrafficDirector> traffic_;
  BotRouteTracker route_;
  std::vector<bool> seenOpen_;
  std::size_t next_ = 0;
  float progress_ = 0.f;
  Phase phase_ = Phase::NoPlan;

  // Prompts that would cover the HUD first (the review dialog's "Later"), then the HUD's own.
  static constexpr std::array<const char*, 5> kButtons{"OnLaterClicked", "largeHintCloseBtn", "doorOpenBtn",
                                                       "doorCloseBtn", "PlayChalanWithReward"};
  std::array<engine::Ref<engine::GameObject>, kButtons.size()> buttons_;
  std::array<double, kButtons.size()> lastClick_{-1.0, -1.0, -1.0, -1.0, -1.0};
  std::array<std::string, kButtons.size()> lastRefusal_;
  int clicks_ = 0;
  engine::Ref<engine::GameObject> drivingControls_;
};

const char* BotPhaseName(AutoplayBot::Phase phase);

}  // namespace app
