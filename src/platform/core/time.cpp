/*
 * Reads the clocks of the current engine and narrows them from double to float. Without an engine,
 * reads and writes go to one static fallback state.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

#include <cmath>

namespace engine {

namespace {
TimeState& State() {
  static TimeState fallback;
  Engine* e = Engine::Current();
  return e ? e->time : fallback;
}
}  // namespace

// Inside a fixed step this gives the fixed step length, so the same movement code works in both
// kinds of update.
float Time::deltaTime() { return static_cast<float>(State().inFixedStep ? State().fixedDeltaTime : State().deltaTime); }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
// NaN, infinities and negative values all become 0, which stops game time: -1 gives 0, 0.5 stays
// 0.5.
void Time::SetTimeScale(float scale) { State().timeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace engine
