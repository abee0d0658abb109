/*
 * Copies a tuning and swaps each number that is not finite or lies outside its range for the
 * default, so one bad entry leaves the rest of the tuning as it was. The low ends above zero
 * matter to the driving model, which divides by the wheelbase, the lateral grip, the speed limits
 * and a radius derived from the minimum turning radius. A caller that passes a string gets the
 * replacements joined into one line.
 */
#include "platform/packages/vehicle/car_tuning.h"

#include <cmath>

namespace engine {

namespace {

void Check(float& value, float fallback, float low, float high, const char* name, std::string* problems) {
  // Both ends of the range are allowed: a brakeDeceleration of 0 stays, while -1 becomes 4.5.
  if (std::isfinite(value) && value >= low && value <= high) return;
  if (problems) {
    if (!problems->empty()) *problems += "; ";
    *problems += std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high) + ", using " + std::to_string(fallback);
  }
  // Comes after the message, which prints the rejected value.
  value = fallback;
}

}  // namespace

CarTuning CarTuning::Validated(std::string* problems) const {
  const CarTuning d;
  CarTuning t = *this;
  Check(t.maximumSpeed, d.maximumSpeed, 1.f, 500.f, "maximumSpeed", problems);
  Check(t.maximumReverseSpeed, d.maximumReverseSpeed, 1.f, 200.f, "maximumReverseSpeed", problems);
  Check(t.engineAcceleration, d.engineAcceleration, 0.f, 50.f, "engineAcceleration", problems);
  Check(t.reverseAcceleration, d.reverseAcceleration, 0.f, 50.f, "reverseAcceleration", problems);
  Check(t.brakeDeceleration, d.brakeDeceleration, 0.f, 50.f, "brakeDeceleration", problems);
  Check(t.handbrakeDeceleration, d.handbrakeDeceleration, 0.f, 50.f, "handbrakeDeceleration", problems);
  Check(t.engineBraking, d.engineBraking, 0.f, 20.f, "engineBraking", problems);
  Check(t.rollingResistance, d.rollingResistance, 0.f, 20.f, "rollingResistance", problems);
  Check(t.dragResistance, d.dragResistance, 0.f, 100.f, "dragResistance", problems);
  Check(t.wheelbase, d.wheelbase, 0.5f, 50.f, "wheelbase", problems);
  Check(t.rearAxle, d.rearAxle, -50.f, 50.f, "rearAxle", problems);
  Check(t.minimumTurningRadius, d.minimumTurningRadius, 1.f, 500.f, "minimumTurningRadius", problems);
  Check(t.lateralGrip, d.lateralGrip, 0.1f, 50.f, "lateralGrip", problems);
  Check(t.steeringRate, d.steeringRate, 0.01f, 100.f, "steeringRate", problems);
  return t;
}

}  // namespace engine
