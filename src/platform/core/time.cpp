/*
 * Gives static access to the clocks of the current engine, or to one shared fallback when there is
 * none. Getters narrow the stored doubles to float. Scale requests and freeze holds meet in the
 * effective scale, which a request changes at once only when no hold is out.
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

float Time::deltaTime() { return static_cast<float>(State().inFixedStep ? State().fixedDeltaTime : State().deltaTime); }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::SetTimeScale(float scale) {
  TimeState& s = State();
  // Negative, NaN and infinite scales all become 0, so game time can neither run backwards nor
  // turn into NaN.
  s.requestedTimeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f;
  if (s.freezeHolds == 0) s.timeScale = s.requestedTimeScale;
}

void Time::HoldFreeze() {
  TimeState& s = State();
  ++s.freezeHolds;
  s.timeScale = 0.0;
}

void Time::ReleaseFreeze() {
  TimeState& s = State();
  // Nothing held (the engine may already be going away): nothing to release.
  if (s.freezeHolds <= 0) return;
  // With two holds and 0.5 requested meanwhile, the first release leaves the scale at 0 and the
  // second sets 0.5.
  if (--s.freezeHolds == 0) s.timeScale = s.requestedTimeScale;
}

bool Time::frozen() { return State().freezeHolds > 0; }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace engine
