#pragma once

#include <string>

namespace engine {

// The numbers that make a vehicle drive the way it does. The defaults are a
// city bus: about 12 m long on a 6 m wheelbase, governed at 90 km/h, 0-50 km/h
// in about 9 s, 20 km/h in reverse.
struct CarTuning {
  float maximumSpeed = 90.f;         // km/h, forward; the governor holds it there
  float maximumReverseSpeed = 20.f;  // km/h
  float engineAcceleration = 1.85f;  // m/s^2 at full throttle from rest; fades towards top speed
  float reverseAcceleration = 1.2f;  // m/s^2
  float brakeDeceleration = 4.5f;    // m/s^2 at full brake
  float handbrakeDeceleration = 6.f; // m/s^2
  float engineBraking = 0.3f;        // m/s^2 with the throttle released and the engine running
  float rollingResistance = 0.1f;    // m/s^2, always
  // m/s^2 of resistance per unit of the rigid body's drag, on top of the
  // body's own drag: 5 holds the vehicle, 0.25 lets it coast to a stop in a
  // few seconds, 0.01 lets it roll.
  float dragResistance = 4.f;
  float wheelbase = 6.f;             // m, rear axle to front axle
  float rearAxle = -2.5f;            // m, local z of the rear axle from the object's origin
  float minimumTurningRadius = 9.f;  // m, of the rear axle at full lock and low speed
  float lateralGrip = 4.5f;          // m/s^2 of sideways acceleration steering may ask for at speed
  float steeringRate = 2.f;          // steering travel per second (full lock is 1)

  // The tuning with every bad value (not a number, or outside what a vehicle
  // can have) replaced by its default; `problems` lists them.
  CarTuning Validated(std::string* problems = nullptr) const;
};

}  // namespace engine
