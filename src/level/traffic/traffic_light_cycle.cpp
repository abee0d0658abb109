/*
 * Folds the clock into one round and reads the lamp, or its time left, from where that lands.
 */
#include "level/traffic/traffic_light_cycle.h"

#include <cmath>

namespace game {

namespace {
float IntoRound(const TrafficLightCycle& c, float time) {
  const float p = c.period();
  if (p <= 0.f) return 0.f;
  const float t = std::fmod(time + c.offset, p);
  // fmod keeps the sign of its input: with a 25 s round, -5 becomes 20, which is red with 5 s left
  // by the default phases.
  return t < 0.f ? t + p : t;
}
}  // namespace

const char* SignalLampName(SignalLamp lamp) {
  switch (lamp) {
    case SignalLamp::Red: return "red";
    case SignalLamp::Amber: return "amber";
    case SignalLamp::Green: return "green";
  }
  return "?";
}

SignalLamp TrafficLightCycle::LampAt(float time) const {
  const float t = IntoRound(*this, time);
  if (t < green) return SignalLamp::Green;
  if (t < green + amber) return SignalLamp::Amber;
  return SignalLamp::Red;
}

float TrafficLightCycle::LampLeft(float time) const {
  const float t = IntoRound(*this, time);
  if (t < green) return green - t;
  if (t < green + amber) return green + amber - t;
  return period() - t;
}

}  // namespace game
