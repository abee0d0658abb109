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
// Sliding along a wall: below this share of the heading along it (about 15
// degrees off square) the vehicle stops instead; it leans on the wall with a
// little speed to keep the contact, and the scrape slows it.
constexpr float kSlideAtLeast = 0.25f;
constexpr float kWallHold = 0.25f;  // m/s: enough to reach the wall across the contact gap each step
constexpr float kScrapeDeceleration = 0.5f;  // m/s^2, a third of the pull at low speed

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
  CarModel::Tick tick;
  // The speed along the way it was sent: sliding along a wall keeps it, only
  // what the wall took away is lost.
  const glm::vec3 measuredAlong = aim_ == glm::vec3(0.f) ? forward : aim_;
  tick.measuredSpeed = glm::dot(rb->velocity, measuredAlong);
  if (aim_ != glm::vec3(0.f)) {
    const float scrape = std::min(std::abs(tick.measuredSpeed), kScrapeDeceleration * dt);
    tick.measuredSpeed -= std::copysign(scrape, tick.measuredSpeed);
  }
  tick.input = used_;
  tick.engineRunning = engineRunning;
  tick.bodyDrag = rb->drag;
  tick.dt = dt;
  model_.Step(tick);

  // Turn, then move along the new heading; the origin sits ahead of the rear
  // axle, so it also swings sideways with the turn.
  const float yaw = std::atan2(forward.x, forward.z) + model_.yawRate() * dt;
  const glm::quat heading = glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f));
  t.SetRotation(heading);
  const glm::vec3 ahead = heading * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = heading * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 aim = Aim(*rb, ahead);
  aim_ = aim == ahead ? glm::vec3(0.f) : aim;
  glm::vec3 wanted = aim * model_.forwardSpeed() + right * (model_.yawRate() * -model_.tuning().rearAxle);
  if (aim_ != glm::vec3(0.f)) wanted -= rb->contactNormal() * kWallHold;
  wanted.y = rb->velocity.y;
  // A velocity change, not a plain write, so the world never puts a vehicle
  // that is pulling away from rest back to sleep.
  rb->AddForce(wanted - rb->velocity, ForceMode::VelocityChange);
  rb->angularVelocity = glm::vec3(0.f);
}

glm::vec3 CarController::Aim(const Rigidbody& body, const glm::vec3& ahead) const {
  glm::vec3 wall = body.contactNormal();
  wall.y = 0.f;
  const glm::vec3 moving = model_.forwardSpeed() >= 0.f ? ahead : -ahead;
  if (glm::dot(wall, wall) < 0.5f || glm::dot(moving, wall) >= 0.f) return ahead;
  // Nearly square on to the wall, it stops there; at a slant it scrapes along.
  const glm::vec3 along = ahead - glm::dot(ahead, wall) * wall;
  if (glm::length(along) < kSlideAtLeast) return ahead;
  return glm::normalize(along);
}

}  // namespace engine
