#include "platform/packages/vehicle/car_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/vehicle_driver.h"
#include "platform/physics/rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKmh = 3.6f;
// Pressed on a wall, the vehicle scrapes along it: the engine's pull counts
// only by the share of the heading along the wall, and the scrape slows it by
// this much times the share into the wall (m/s^2). Square on it stops; at a
// slant it slides on, keeping the speed along the wall.
constexpr float kScrape = 0.6f;
constexpr float kWallHold = 0.25f;  // m/s: enough to reach the wall across the contact gap each step
// Held at a wall, the wheels still turn it away from the wall as at this
// speed (m/s) under full throttle, so a driver who steers away always gets free.
constexpr float kPivotSpeed = 3.f;
// Turning away from a wall at a crawl pushes the box off it for a step or
// two; the wall counts as met for this long after the last touch (s), so the
// scrape and the turn go on smoothly.
constexpr float kWallMemory = 0.3f;

thread_local Ref<CarController> activePlayerVehicle;

// Destroyed this frame, itself or with an object above it.
bool Leaving(const CarController& c) {
  if (c.IsPendingDestroy()) return true;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->IsPendingDestroy()) return true;
  return false;
}

// The heading on the ground plane; straight ahead when the object points up or down.
glm::vec3 GroundForward(const Transform& t) {
  glm::vec3 f = t.forward();
  f.y = 0.f;
  const float length = glm::length(f);
  return length > 1e-4f && std::isfinite(length) ? f / length : glm::vec3(0.f, 0.f, 1.f);
}

}  // namespace

CarController* CarController::ActivePlayerVehicle() {
  if (CarController* v = activePlayerVehicle.get(); v && !Leaving(*v)) return v;
  for (CarController* v : FindObjectsOfType<CarController>(true))
    if (v->isPlayerVehicle && !Leaving(*v)) return v;
  return nullptr;
}

void CarController::SetActivePlayerVehicle(CarController* vehicle) { activePlayerVehicle = vehicle; }

void CarController::SetTuning(const CarTuning& tuning) {
  std::string problems;
  model_.SetTuning(tuning.Validated(&problems));
  if (!problems.empty()) Log::Error("CarController on '" + gameObject().name + "': " + problems);
}

void CarController::SetDriver(VehicleDriver* driver) { driver_ = driver; }

float CarController::signedSpeed() const {
  if (const Rigidbody* rb = body_.get()) return glm::dot(rb->velocity, GroundForward(transform())) * kKmh;
  return model_.forwardSpeed() * kKmh;
}

float CarController::speed() const { return std::abs(signedSpeed()); }

float CarController::steerAngle() const { return glm::degrees(model_.steerAngle()); }

// The body and the driver may be added after this component: look again at Start.
void CarController::FindParts() {
  if (!driver_) driver_ = gameObject().GetComponent<VehicleDriver>();
  if (body_) return;
  body_ = gameObject().GetComponent<Rigidbody>();
  if (Rigidbody* rb = body_.get())
    rb->constraints = rb->constraints | RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ;
}

void CarController::Awake() { FindParts(); }

void CarController::Start() { FindParts(); }

void CarController::OnEnable() {
  if (isPlayerVehicle) activePlayerVehicle = this;
}

VehicleInput CarController::ReadInput() {
  if (VehicleDriver* d = driver_.get(); d && d->isActiveAndEnabled()) d->Drive(*this, held_);
  if (inputTap) inputTap(held_);
  std::string problem;
  VehicleInput input = held_.Sanitized(&problem);
  if (problem != lastInputProblem_) {
    if (!problem.empty())
      Log::Warning("CarController on '" + gameObject().name + "': " + problem + "; check what feeds its driver");
    lastInputProblem_ = problem;
  }
  if (!canControl) input = VehicleInput{};
  return input;
}

void CarController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb) {
    if (!warnedNoBody_)
      Log::Error("CarController on '" + gameObject().name + "' has no Rigidbody on its object; it cannot move");
    warnedNoBody_ = true;
    return;
  }
  const float dt = Time::deltaTime();
  used_ = ReadInput();
  if (rb->isKinematic) {
    model_.HoldStill(engineRunning, dt);
    return;
  }

  const glm::vec3& v = rb->velocity;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) rb->velocity = glm::vec3(0.f);
  Transform& t = transform();
  const glm::vec3 forward = GroundForward(t);
  glm::vec3 touched = rb->contactNormal();
  touched.y = 0.f;
  const bool touching = glm::dot(touched, touched) >= 0.25f;
  if (touching) {
    lastWall_ = glm::normalize(touched);
    wallMemory_ = kWallMemory;
  } else {
    wallMemory_ = std::max(wallMemory_ - dt, 0.f);
  }
  const Contact contact = WallContact(forward, touching);
  CarModel::Tick tick;
  // The speed along the way it was sent, less last step's sideways swing of
  // the turn: sliding along a wall keeps it, only what the wall took away is lost.
  const glm::vec3 measuredAlong = contact.pressing ? Aim(forward, contact.normal) : forward;
  tick.measuredSpeed = glm::dot(rb->velocity - swing_, measuredAlong);
  tick.input = used_;
  tick.engineRunning = engineRunning;
  tick.bodyDrag = rb->drag;
  tick.pullShare = contact.pressing ? contact.along : 1.f;
  tick.scrape = contact.pressing ? kScrape * contact.into : 0.f;
  tick.dt = dt;
  model_.Step(tick);

  float yawRate = model_.yawRate();
  if (contact.pressing) {
    // Turning away from the wall about the rear axle, at least as at a crawl.
    const float pivot = std::max(std::abs(model_.forwardSpeed()), kPivotSpeed * used_.throttle);
    const float away = contact.moving * pivot * std::tan(model_.steerAngle()) / model_.tuning().wheelbase;
    const glm::vec3 right(forward.z, 0.f, -forward.x);
    if (contact.moving * away * glm::dot(right, contact.normal) > 0.f) yawRate = away;
  }

  // Turn, then move along the new heading; the origin sits ahead of the rear
  // axle, so it also swings sideways with the turn.
  const float yaw = std::atan2(forward.x, forward.z) + yawRate * dt;
  const glm::quat heading = glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f));
  t.SetRotation(heading);
  const glm::vec3 ahead = heading * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = heading * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 aim = contact.pressing ? Aim(ahead, contact.normal) : ahead;
  swing_ = right * (yawRate * -model_.tuning().rearAxle);
  glm::vec3 wanted = aim * model_.forwardSpeed() + swing_;
  if (contact.pressing) wanted -= contact.normal * kWallHold;
  wanted.y = rb->velocity.y;
  // A velocity change, not a plain write, so the world never puts a vehicle
  // that is pulling away from rest back to sleep.
  rb->AddForce(wanted - rb->velocity, ForceMode::VelocityChange);
  rb->angularVelocity = glm::vec3(0.f);
}

// The wall the body met lately, when the vehicle's motion (or, standing, its
// gear) presses into it.
CarController::Contact CarController::WallContact(const glm::vec3& forward, bool touching) const {
  Contact c;
  // Remembered only at a crawl, where turning away lifts the box off the wall.
  if (!touching && (wallMemory_ <= 0.f || std::abs(model_.forwardSpeed()) > kPivotSpeed)) return c;
  const glm::vec3 wall = lastWall_;
  const float v = model_.forwardSpeed();
  const float gear = model_.gear() == VehicleGear::Drive ? 1.f : -1.f;
  c.moving = std::abs(v) > 0.05f ? (v > 0.f ? 1.f : -1.f) : gear;
  const float facing = glm::dot(forward * c.moving, wall);
  if (facing >= 0.f) return c;
  c.pressing = true;
  c.normal = wall;
  c.into = -facing;
  c.along = glm::length(forward - glm::dot(forward, wall) * wall);
  return c;
}

// Along the wall, the way the heading leans; straight ahead when square on.
glm::vec3 CarController::Aim(const glm::vec3& ahead, const glm::vec3& wall) {
  const glm::vec3 along = ahead - glm::dot(ahead, wall) * wall;
  const float length = glm::length(along);
  return length > 1e-3f ? along / length : ahead;
}

}  // namespace engine
