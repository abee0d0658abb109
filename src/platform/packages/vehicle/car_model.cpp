// The driving model of a heavy vehicle, made to feel like a city bus.
//
// Requirements: a top speed held by a governor, slow acceleration, firm but
// not instant brakes, a turning circle tight enough for city corners at low
// speed and wide at speed, a slower reverse gear, and a vehicle that coasts
// to a stop when nothing holds the throttle. It runs in fixed ticks and reads
// back the speed the body really had, so walls and the body's drag act on it.
//
// Along the heading, per tick:
//   push   = throttle * pull(speed) in the gear's direction, where the pull
//            fades from the full acceleration at rest to 30% at the gear's
//            top speed, times the share of it a wall leaves; throttle against
//            the motion (reverse selected while rolling forward) brakes instead.
//   resist = rolling + drag * dragResistance + brake + handbrake
//            + engine braking (throttle released, engine running)
//            + the scrape of a wall it is pressed on;
//            it opposes the motion and never reverses it, so at rest it
//            holds the vehicle like static friction (drag 5 outweighs any
//            throttle).
//   then the governor clamps the speed to the gear's top speed.
// Steering is a kinematic bicycle on the rear axle: yaw rate = v tan(d) / L.
// The wheels travel towards the input at steeringRate; full lock gives the
// minimum turning radius at low speed, and at speed the lock is cut so that
// v^2 / radius never asks more than lateralGrip.

#include "platform/packages/vehicle/car_model.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKmh = 1.f / 3.6f;
// Slower than this (m/s) the vehicle counts as standing.
constexpr float kStill = 0.05f;
// Share of the pull that fades away towards the gear's top speed.
constexpr float kPullFade = 0.7f;
constexpr float kIdleRpm = 0.2f;
constexpr float kRpmSharpness = 6.f;  // 1/s

float Sign(float v) { return v < 0.f ? -1.f : 1.f; }

}  // namespace

void CarModel::Reset() {
  speed_ = steering_ = steerAngle_ = yawRate_ = rpm_ = 0.f;
  gear_ = VehicleGear::Drive;
}

float CarModel::TurningRadiusAt(float speed) const {
  const float lowSpeedRadius = tuning_.minimumTurningRadius;
  return std::max(lowSpeedRadius, speed * speed / tuning_.lateralGrip);
}

void CarModel::HoldStill(bool engineRunning, float dt) {
  speed_ = 0.f;
  yawRate_ = 0.f;
  Rev(engineRunning, 0.f, std::max(dt, 0.f));
}

void CarModel::Step(const Tick& tick) {
  const float dt = std::isfinite(tick.dt) ? std::max(tick.dt, 0.f) : 0.f;
  const VehicleInput& in = tick.input;
  if (in.gear == GearRequest::Drive) gear_ = VehicleGear::Drive;
  if (in.gear == GearRequest::Reverse) gear_ = VehicleGear::Reverse;

  const float dir = gear_ == VehicleGear::Drive ? 1.f : -1.f;
  const float limit = (gear_ == VehicleGear::Drive ? tuning_.maximumSpeed : tuning_.maximumReverseSpeed) * kKmh;
  float v = std::isfinite(tick.measuredSpeed) ? tick.measuredSpeed : 0.f;
  const float throttle = tick.engineRunning ? in.throttle : 0.f;

  float brake = in.brake;
  float push = 0.f;
  if (v * dir < -kStill) {
    brake = std::max(brake, throttle);
  } else {
    const float along = std::clamp(v * dir / limit, 0.f, 1.f);
    const float full = gear_ == VehicleGear::Drive ? tuning_.engineAcceleration : tuning_.reverseAcceleration;
    const float share = std::isfinite(tick.pullShare) ? std::clamp(tick.pullShare, 0.f, 1.f) : 1.f;
    push = throttle * full * (1.f - kPullFade * along * along) * dir * share;
  }

  const float drag = std::isfinite(tick.bodyDrag) ? std::max(tick.bodyDrag, 0.f) : 0.f;
  float resist = tuning_.rollingResistance + drag * tuning_.dragResistance + brake * tuning_.brakeDeceleration;
  if (in.handbrake) resist += tuning_.handbrakeDeceleration;
  if (std::isfinite(tick.scrape)) resist += std::max(tick.scrape, 0.f);
  if (tick.engineRunning && throttle <= 0.f) resist += tuning_.engineBraking;

  v += push * dt;
  v = std::abs(v) <= resist * dt ? 0.f : v - Sign(v) * resist * dt;
  if (v * dir > limit) v = limit * dir;
  speed_ = v;

  Steer(in.steer, dt);
  Rev(tick.engineRunning, throttle, dt);
}

void CarModel::Steer(float target, float dt) {
  const float travel = tuning_.steeringRate * dt;
  steering_ += std::clamp(target - steering_, -travel, travel);
  const float turnRadius = TurningRadiusAt(std::abs(speed_));
  const float tanAngle = steering_ * tuning_.wheelbase / turnRadius;
  steerAngle_ = std::atan(tanAngle);
  yawRate_ = speed_ * tanAngle / tuning_.wheelbase;
}

void CarModel::Rev(bool engineRunning, float throttle, float dt) {
  float target = 0.f;
  if (engineRunning) {
    const float limit = (gear_ == VehicleGear::Drive ? tuning_.maximumSpeed : tuning_.maximumReverseSpeed) * kKmh;
    const float load = std::clamp(0.6f * std::abs(speed_) / limit + 0.4f * throttle, 0.f, 1.f);
    target = kIdleRpm + (1.f - kIdleRpm) * load;
  }
  rpm_ += (target - rpm_) * (1.f - std::exp(-kRpmSharpness * dt));
}

}  // namespace engine
