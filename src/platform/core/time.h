#pragma once

#include <cstdint>

namespace engine {

// The clocks of one engine. Game time follows the time scale; real time does
// not. Headless, real time is simulated: every frame adds exactly its step.
struct TimeState {
  double time = 0.0;
  double deltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double timeScale = 1.0;           // the scale game time runs at
  double requestedTimeScale = 1.0;  // the last scale set; applies once no freeze is held
  int freezeHolds = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;
  double maximumDeltaTime = 1.0 / 3.0;
  double fixedAccumulator = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the clocks of the engine current on this thread.
struct Time {
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  // While a freeze is held the scale stays 0; the scale set meanwhile
  // applies once the last hold is released.
  static void SetTimeScale(float scale);
  // Stops game time until the matching release, whoever sets the scale in
  // between. Holds count: each hold needs its own release.
  static void HoldFreeze();
  static void ReleaseFreeze();
  static bool frozen();
  static std::uint64_t frameCount();
};

}  // namespace engine
