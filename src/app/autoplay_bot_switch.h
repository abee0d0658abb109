#pragma once

#include "platform/core/signal.h"

namespace engine {
class CarController;
class Engine;
}  // namespace engine

namespace app {

// Hands the player's bus to the autoplay bot and back. While on, the bus of
// every scene that loads is handed over as soon as the scene is built, so the
// bot plays on through Restart and Next. `--autoplay` and the driver's
// `autopilot` command both go through it.
class AutoplayBotSwitch {
 public:
  // How the bot drives: its cruising speed, and whether it ignores the speed
  // cameras (to be caught by the police on purpose).
  struct Style {
    float cruiseKmh = 40.f;
    bool speeding = false;
  };

  explicit AutoplayBotSwitch(engine::Engine& engine);
  ~AutoplayBotSwitch();
  AutoplayBotSwitch(const AutoplayBotSwitch&) = delete;
  AutoplayBotSwitch& operator=(const AutoplayBotSwitch&) = delete;

  bool on() const { return on_; }
  // Also hands over (or back) the bus in play now; the bus, or null when there is none yet.
  engine::CarController* Set(bool on);
  // For the bot in play now and every one handed a bus from now on.
  void SetStyle(const Style& style);
  const Style& style() const { return style_; }

  // The bot on the vehicle (added once) as its driver, or its player driver again.
  static void Apply(engine::CarController& vehicle, bool on);

 private:
  void ApplyStyle(engine::CarController& vehicle) const;

  engine::Engine& engine_;
  Style style_;
  engine::SignalToken token_ = 0;
  bool on_ = false;
};

}  // namespace app
