#pragma once

#include "platform/packages/vehicle/car_tuning.h"
#include "platform/packages/vehicle/vehicle_input.h"

namespace engine {

// The arcade driving model of one vehicle, stepped in fixed ticks: speed along
// its heading, where its wheels point, its gear and its engine revs. It knows
// nothing of bodies or transforms; CarController feeds it the speed the body
// really has (after drag and collisions) and applies what it returns.
class CarModel {
 public:
  // One fixed tick's worth of what the model reads.
  struct Tick {
    float measuredSpeed = 0.f;  // m/s along the heading, signed, as the body moves now
    VehicleInput input;         // already sanitized
    bool engineRunning = true;
    float bodyDrag = 0.f;       // the rigid body's drag
    // Pressed on a wall: the share of the engine's pull that still moves the
    // vehicle (along the wall), and the scrape's deceleration (m/s^2).
    float pullShare = 1.f;
    float scrape = 0.f;
    float dt = 0.f;             // s
  };

  // The tuning must be validated (CarTuning::Validated).
  void SetTuning(const CarTuning& tuning) { tuning_ = tuning; }
  const CarTuning& tuning() const { return tuning_; }

  void Step(const Tick& tick);
  // At rest where it stands (a kinematic body): speed 0, revs as idle.
  void HoldStill(bool engineRunning, float dt);
  // At rest, wheels straight, in drive, engine revs at zero.
  void Reset();

  float forwardSpeed() const { return speed_; }  // m/s, negative backwards
  float yawRate() const { return yawRate_; }     // rad/s about up; positive turns right
  float steering() const { return steering_; }   // -1..1, where the wheels point
  float steerAngle() const { return steerAngle_; }  // rad of the front wheels
  VehicleGear gear() const { return gear_; }
  float rpm() const { return rpm_; }  // 0 stopped engine, idle about 0.2, 1 flat out

  // The tightest turn the model asks for at a speed (m/s), of the rear axle.
  float TurningRadiusAt(float speed) const;

 private:
  void Steer(float target, float dt);
  void Rev(bool engineRunning, float throttle, float dt);

  CarTuning tuning_;
  float speed_ = 0.f;
  float steering_ = 0.f;
  float steerAngle_ = 0.f;
  float yawRate_ = 0.f;
  float rpm_ = 0.f;
  VehicleGear gear_ = VehicleGear::Drive;
};

}  // namespace engine
