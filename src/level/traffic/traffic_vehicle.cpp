/*
 * Works out traffic speeds: NextSpeed takes one time step of the intelligent driver model,
 * weighing the pull towards the wanted speed against the gap ahead, and BendSpeed gives the limit
 * a bend sets. Both results depend on the arguments and the class constants alone.
 */
#include "level/traffic/traffic_vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

const char* TrafficVehicleStateName(TrafficVehicle::State state) {
  switch (state) {
    case TrafficVehicle::State::Away: return "away";
    case TrafficVehicle::State::Driving: return "driving";
    case TrafficVehicle::State::Following: return "following";
    case TrafficVehicle::State::Stopping: return "stopping";
    case TrafficVehicle::State::Waiting: return "waiting";
    case TrafficVehicle::State::Contact: return "contact";
  }
  return "?";
}

float TrafficVehicle::NextSpeed(float speed, float wanted, float gap, float aheadSpeed, float dt) {
  if (dt <= 0.f) return speed;
  wanted = std::max(wanted, 0.1f);
  const float free = 1.f - std::pow(std::min(speed / wanted, 2.f), 4.f);
  float interaction = 0.f;
  // A gap near the largest float means nothing is ahead, so the interaction stays zero.
  if (gap < std::numeric_limits<float>::max() * 0.5f) {
    const float closing = speed - aheadSpeed;
    // At 10 m/s towards something standing still this is 2.5 + 14 + 100 / 4 = 41.5 m; the inner
    // max keeps a faster leader from shrinking it below the standstill gap.
    const float wantedGap = kStandstillGap + std::max(0.f, speed * kHeadway +
                                                              speed * closing /
                                                                  (2.f * std::sqrt(kAcceleration * kComfortBrake)));
    const float room = std::max(gap, 0.05f);
    interaction = (wantedGap / room) * (wantedGap / room);
  }
  const float accel = std::clamp(kAcceleration * (free - interaction), -kHardestBrake, kAcceleration);
  float next = std::max(0.f, speed + accel * dt);
  // Never roll into what is ahead: what is left of the gap past the standstill gap bounds this step.
  if (gap < kStandstillGap * 0.5f) next = 0.f;
  return next;
}

float TrafficVehicle::BendSpeed(float curvature) {
  if (curvature <= 1e-4f) return std::numeric_limits<float>::max();
  return std::sqrt(kBendGrip / curvature);
}

}  // namespace game
