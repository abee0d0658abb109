/*
 * Turns the bus's motion, contacts and stops into the running figures of one level. Awake looks up
 * the bus's parts and registers the report in Instance, through which the static Count functions
 * and LevelCompleted reach it. FixedUpdate adds the time, then judges motion and last contact,
 * while a stop zone is noted on entry and used up when the doors open. Finish sets the finished
 * flag, after which steps, counts and door openings change nothing more.
 */
#include "level/driving_report.h"

#include "level/best_driving_reports.h"
#include "level/drive_recorder.h"
#include "level/t_bus_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Held outside the component, so the last result outlives the bus it was measured on. Each thread
// has its own copy: read it on the thread that finished the level.
thread_local std::optional<DrivingReportFigures> lastFinished;

float Yaw(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

// The turn from one heading to the next, in (-pi, pi].
float YawStep(float from, float to) {
  constexpr float kPi = 3.14159265358979f;
  // Headings wrap at pi: from 3.1 to -3.1 the raw difference is -6.2, and one added turn makes it
  // the real step of about 0.08.
  float d = to - from;
  while (d > kPi) d -= 2.f * kPi;
  while (d <= -kPi) d += 2.f * kPi;
  return d;
}

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

}  // namespace

const std::optional<DrivingReportFigures>& DrivingReport::LastFinished() { return lastFinished; }
void DrivingReport::ForgetLastFinished() { lastFinished.reset(); }

void DrivingReport::CountFine() {
  if (DrivingReport* r = Instance.get(); r && !r->finished()) ++r->figures_.fines;
}

void DrivingReport::CountRedLight() {
  if (DrivingReport* r = Instance.get(); r && !r->finished()) ++r->figures_.redLights;
}

void DrivingReport::CountVehicleContact() {
  if (DrivingReport* r = Instance.get(); r && !r->finished()) ++r->figures_.vehicleContacts;
}

void DrivingReport::Awake() {
  Instance = this;
  car_ = gameObject().GetComponent<engine::CarController>();
  box_ = gameObject().GetComponent<engine::BoxCollider>();
  bus_ = gameObject().GetComponent<TBusManager>();
}

void DrivingReport::OnDestroy() {
  // Another report may have registered itself since; only the one still registered clears the
  // reference.
  if (Instance.get() == this) Instance = nullptr;
}

void DrivingReport::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Pick_Passengers") || other.gameObject().CompareTag("Drop_Passengers"))
    NoteStopZone(other.bounds().center, other.transform().forward());
}

void DrivingReport::NoteStopZone(const glm::vec3& centre, const glm::vec3& forward) {
  zoneCentre_ = centre;
  zoneForward_ = forward;
}

void DrivingReport::NoteDoorsOpened() {
  if (!zoneCentre_ || finished()) return;
  const engine::BoxCollider* box = box_.get();
  const glm::vec3 centre = box ? box->bounds().center : transform().position();
  StopPrecision stop;
  const glm::vec2 apart = Ground(centre) - Ground(*zoneCentre_);
  stop.distance = glm::length(apart);
  const glm::vec2 heading = Ground(transform().forward());
  const glm::vec2 line = Ground(zoneForward_);
  // The cross product with the zone's line, divided by its length, is the sideways distance. With
  // the line along z and the bus 0.5 m aside and 2 m along, the offset is 0.5 and the distance
  // about 2.06.
  if (const float length = glm::length(line); length > 1e-6f)
    stop.offset = std::abs(apart.x * line.y - apart.y * line.x) / length;
  const float lengths = glm::length(heading) * glm::length(line);
  // The absolute value lets a bus facing against the line count as aligned, and the cap at 1 keeps
  // rounding from giving acos a value it answers with NaN.
  const float cosine = lengths > 1e-6f ? std::min(std::abs(glm::dot(heading, line)) / lengths, 1.f) : 1.f;
  stop.angle = glm::degrees(std::acos(cosine));
  figures_.stops.push_back(stop);
  // Used up, so opening the doors again adds no second stop until another zone is noted.
  zoneCentre_.reset();
}

bool DrivingReport::Finish(int mode, int level) {
  if (finished()) return false;
  figures_.mode = mode;
  figures_.level = level;
  // Set before the copy and the offer, so both carry a finished report.
  figures_.finished = true;
  lastFinished = figures_;
  return BestDrivingReports::Offer(figures_);
}

void DrivingReport::LevelCompleted(int mode, int level) {
  DrivingReport* report = Instance.get();
  if (!report || report->finished()) return;
  const bool best = report->Finish(mode, level);
  if (DriveRecorder* recorder = DriveRecorder::Instance.get()) recorder->LevelFinished(report->figures(), best);
}

bool DrivingReport::PassengersAboard() const {
  const TBusManager* bus = bus_.get();
  return bus && bus->seatedPassengers > 0 && bus->busStatus == Runing;
}

void DrivingReport::FixedUpdate() {
  if (finished()) return;
  const float dt = engine::Time::deltaTime();
  // The measures divide by dt; this form turns away zero, negative and NaN alike.
  if (!(dt > 0.f)) return;
  figures_.seconds += dt;
  const engine::CarController* car = car_.get();
  if (!car || !car->rigidbody()) return;
  MeasureMotion(*car, dt);
  MeasureContact(*car, dt);
}

void DrivingReport::MeasureMotion(const engine::CarController& car, float dt) {
  const engine::Rigidbody& body = *car.rigidbody();
  const glm::vec3 position = transform().position();
  const float yaw = Yaw(transform().forward());
  // Braking and pulling away are about how fast it goes, whichever way.
  const float speed = car.speed() / 3.6f;
  const float step = glm::length(Ground(position) - Ground(lastPosition_));
  // The game holds the bus with a heavy drag (at stops, the police stop):
  // not the driver's braking; nor is being stopped by what it ran into,
  // which the vehicle feels over the steps after the contact too.
  const bool driving = car.canControl && !body.isKinematic && body.drag <= kDrivingDrag && step < kJump &&
                       !body.contactCollider() && freeOfContact_ >= kContactGap;
  // The differences below need two driving steps in a row; the first after a hold only sets the
  // baseline.
  if (driving && measuring_) {
    figures_.distance += step;
    const float raw = (speed - lastSpeed_) / dt;
    const float before = acceleration_;
    // Each step closes dt / kSmoothing of the gap to the raw value: 8 % at 0.02 s. A steady raw -6
    // from rest thus passes -3 on the ninth step, so a single jolt rarely counts. The cap at 1
    // prevents overshoot on long steps.
    acceleration_ += (raw - acceleration_) * std::min(1.f, dt / kSmoothing);
    const float jerk = (acceleration_ - before) / dt;
    // Speed times turning rate: 10 m/s at 0.3 rad/s is 3 m/s^2, over the comfort limit.
    const float lateral = speed * YawStep(lastYaw_, yaw) / dt;

    // Falling to -3.2 counts once, easing to -2 keeps the same event open, and only above -1.5 can
    // another begin.
    if (!braking_ && acceleration_ < -kHarshBrake) {
      braking_ = true;
      ++figures_.harshBrakes;
    } else if (braking_ && acceleration_ > -kHarshBrakeRelease) {
      braking_ = false;
    }
    if (!accelerating_ && acceleration_ > kHarshAcceleration) {
      accelerating_ = true;
      ++figures_.harshAccelerations;
    } else if (accelerating_ && acceleration_ < kHarshAccelerationRelease) {
      accelerating_ = false;
    }

    if (PassengersAboard()) {
      aboardTime_ += dt;
      if (std::abs(acceleration_) <= kComfortLongitudinal && std::abs(lateral) <= kComfortLateral &&
          std::abs(jerk) <= kComfortJerk)
        smoothTime_ += dt;
      figures_.comfort = 100.f * smoothTime_ / aboardTime_;
    }
  } else {
    // Held or moved by the game: nothing to judge, and the next step starts afresh.
    acceleration_ = 0.f;
    braking_ = false;
    accelerating_ = false;
  }
  // Stored on held steps too, so the next difference never spans the whole hold.
  measuring_ = driving;
  lastPosition_ = position;
  lastYaw_ = yaw;
  lastSpeed_ = speed;
}

void DrivingReport::MeasureContact(const engine::CarController& car, float dt) {
  const engine::Rigidbody& body = *car.rigidbody();
  const engine::Collider* hit = body.isKinematic ? nullptr : body.contactCollider();
  const glm::vec3 normal = body.contactNormal();
  // A floor under the bus is not a contact: only faces that stand up count.
  if (!hit || glm::length(Ground(normal)) < 0.5f) {
    freeOfContact_ += dt;
    return;
  }
  // A long scrape counts once, because every step in contact sets the free time back to zero.
  if (freeOfContact_ >= kContactGap) {
    const engine::BoxCollider* box = box_.get();
    const float base = box ? box->bounds().min().y : transform().position().y;
    if (hit->bounds().max().y < base + kKerbHeight) ++figures_.kerbContacts;
    else ++figures_.wallContacts;
  }
  freeOfContact_ = 0.f;
}

}  // namespace game
