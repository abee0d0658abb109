#pragma once

#include <string>

namespace engine {

// The gears of an automatic vehicle: forward or backward.
enum class VehicleGear { Drive, Reverse };

// A gear the driver asks for; None keeps the current one.
enum class GearRequest { None, Drive, Reverse };

const char* VehicleGearName(VehicleGear gear);

// What a driver does with the controls, held until it changes them.
struct VehicleInput {
  float throttle = 0.f;  // 0..1
  float brake = 0.f;     // 0..1
  float steer = 0.f;     // -1 full left .. 1 full right
  bool handbrake = false;
  GearRequest gear = GearRequest::None;

  // The input with every value in range. A value that is not a number
  // becomes 0 and one out of range is clamped; what was wrong is appended
  // to `problem`, when given.
  VehicleInput Sanitized(std::string* problem = nullptr) const;

  bool operator==(const VehicleInput&) const = default;
};

}  // namespace engine
