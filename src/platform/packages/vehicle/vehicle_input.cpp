/*
 * Turns raw driver controls into usable values: Sanitized copies the input, runs each axis through
 * Checked, and collects complaints in one optional string through Note.
 */
#include "platform/packages/vehicle/vehicle_input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void Note(std::string* problem, const std::string& what) {
  if (!problem) return;
  if (!problem->empty()) *problem += "; ";
  *problem += what;
}

float Checked(float value, float low, float high, const char* name, std::string* problem) {
  // This test comes first because NaN fails both range comparisons below and std::clamp would
  // return it unchanged. Infinity also reads as 0, not as the nearest limit.
  if (!std::isfinite(value)) {
    Note(problem, std::string(name) + " is not a number (read as 0)");
    return 0.f;
  }
  // A device rounding a hair past full travel is not worth a word.
  constexpr float kSlack = 1e-3f;
  // A throttle of 1.0005 becomes 1 silently, while 1.01 becomes 1 and is reported.
  if (value < low - kSlack || value > high + kSlack)
    Note(problem, std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                      std::to_string(high) + " (clamped)");
  return std::clamp(value, low, high);
}

}  // namespace

const char* VehicleGearName(VehicleGear gear) { return gear == VehicleGear::Reverse ? "Reverse" : "Drive"; }

VehicleInput VehicleInput::Sanitized(std::string* problem) const {
  VehicleInput out = *this;
  out.throttle = Checked(throttle, 0.f, 1.f, "throttle", problem);
  out.brake = Checked(brake, 0.f, 1.f, "brake", problem);
  out.steer = Checked(steer, -1.f, 1.f, "steer", problem);
  // An enum can hold a number without an enumerator, such as a cast 7; None then keeps the current
  // gear.
  if (gear != GearRequest::None && gear != GearRequest::Drive && gear != GearRequest::Reverse) {
    Note(problem, "gear request " + std::to_string(static_cast<int>(gear)) + " is unknown (ignored)");
    out.gear = GearRequest::None;
  }
  return out;
}

}  // namespace engine
