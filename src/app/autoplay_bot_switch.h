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
  explicit AutoplayBotSwitch(engine::Engine& engine);
  ~AutoplayBotSwitch();
  AutoplayBotSwitch(const AutoplayBotSwitch&) = delete;
  AutoplayBotSwitch& operator=(const AutoplayBotSwitch&) = delete;

  bool on() const { return on_; }
  // Also hands over (or back) the bus in play now; the bus, or null when there is none yet.
  engine::CarController* Set(bool on);

  // The bot on the vehicle (added once) as its driver, or its player driver again.
  static void Apply(engine::CarController& vehicle, bool on);

 private:
  engine::Engine& engine_;
  engine::SignalToken token_ = 0;
  bool on_ = false;
};

}  // namespace app
