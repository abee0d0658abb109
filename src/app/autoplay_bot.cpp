/*
 * Drives the bus from two entry points that share the plan, the stop index and the looked-up
 * objects. Drive settles the plan and the stops made, then checks whether the game holds the bus,
 * and only then updates progress_, which the steering and the speed limits read; the lowest limit
 * becomes the pedals' target. Update works apart from that, finding the driving controls that
 * Drive tests for and clicking the buttons on show.
 */
#include "app/autoplay_bot.h"

#include "level/traffic/traffic_director.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace app {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kStopSlack = 0.25f;    // m short of the zone's centre the bot aims to stand
constexpr float kCreepSpeed = 0.8f;    // m/s, to close the last metres
constexpr float kOvershoot = 1.5f;     // m past the centre, standing, before backing up
constexpr float kReverseSpeed = 1.2f;  // m/s
constexpr float kTurnHorizon = 80.f;   // m of road ahead whose turns are planned for
constexpr double kClickInterval = 0.5; // s between two clicks of one button
// s between two taps of the fine's advert button: an advert that did not come
// is asked for again only after the player would have read why.
constexpr double kAdvertClickInterval = 5.0;
constexpr float kCameraLead = 16.f;    // m before a camera (bus centre) from which its limit holds
constexpr float kCameraTail = 6.f;     // m past it
constexpr int kLookupInterval = 60;    // frames between searches for a button not (yet) in the scenes
constexpr float kTrafficGap = 2.f;     // m the bot keeps from a car, a person or a stop line ahead

}  // namespace

const char* BotPhaseName(AutoplayBot::Phase phase) {
  switch (phase) {
    case AutoplayBot::Phase::NoPlan: return "no plan";
    case AutoplayBot::Phase::Driving: return "driving";
    case AutoplayBot::Phase::Reversing: return "reversing";
    case AutoplayBot::Phase::Held: return "held";
    case AutoplayBot::Phase::Done: return "done";
  }
  return "?";
}

// True when there is a line to follow. Meeting the same plan again keeps the route and the stop
// index; only a different plan resets them, so this can run every tick.
bool AutoplayBot::Replan() {
  scenes::LevelPlan* wanted = plan.get();
  if (!wanted) {
    // The plan in use stays until its level object goes; only then look again.
    if (scenes::LevelPlan* current = active_.get(); current && current->isActiveAndEnabled()) return !route_.empty();
    wanted = scenes::LevelPlan::Active();
  }
  if (!wanted) return false;
  if (active_.get() == wanted) return !route_.empty();
  active_ = wanted;
  // The level's traffic sits under the level object beside its plan.
  traffic_ = wanted->gameObject().GetComponentInChildren<game::TrafficDirector>(true);
  route_.SetLine(wanted->centreLine);
  seenOpen_.assign(wanted->stops.size(), false);
  next_ = 0;
  engine::Log::Debug("autoplay: following '" + wanted->gameObject().name + "', " +
                     std::to_string(wanted->stops.size()) + " stops");
  return !route_.empty();
}

void AutoplayBot::MarkStopsMade() {
  const auto& stops = active_->stops;
  while (next_ < stops.size()) {
    const engine::GameObject* zone = stops[next_].zone.get();
    const bool open = zone && zone->activeInHierarchy();
    if (open) seenOpen_[next_] = true;
    // A closed zone never seen open has not had its turn yet, so the bot keeps driving to it. A
    // zone whose object is gone counts as made at once, seen open or not. The loop can pass
    // several made stops in one tick.
    if (open || (zone && !seenOpen_[next_])) return;
    engine::Log::Debug(std::string("autoplay: ") + scenes::StopKindName(stops[next_].kind) + " stop made");
    ++next_;
  }
}

// Needs next_ to be a valid stop; Drive returns as Done before calling this otherwise.
float AutoplayBot::StopSpeedLimit(float centreDistance) const {
  const float left = active_->stops[next_].distance - kStopSlack - centreDistance;
  if (left <= 0.f) return 0.f;
  // The speed from which planDeceleration just stops the bus in the room left, v = sqrt(2 a d). At
  // 1 m/s^2 and 8.25 m before the centre, 8 m are left after the slack, which gives 4 m/s.
  return std::max(std::sqrt(2.f * planDeceleration * left), left > 0.4f ? kCreepSpeed : 0.f);
}

float AutoplayBot::TrafficSpeedLimit() const {
  const game::TrafficDirector* traffic = traffic_.get();
  if (!traffic || !traffic->isActiveAndEnabled()) return std::numeric_limits<float>::max();
  const float room = traffic->BusClearance() - kTrafficGap;
  if (room <= 0.f) return 0.f;
  // The same braking rule with the harder traffic deceleration: a clearance of 7 m leaves 5 m of
  // room, and at 2.5 m/s^2 that allows 5 m/s.
  return std::sqrt(2.f * trafficDeceleration * room);
}

float AutoplayBot::CameraSpeedLimit(float centreDistance) const {
  float limit = std::numeric_limits<float>::max();
  if (speeding) return limit;
  const float camera = cameraKmh / kKmh;
  for (float at : active_->speedCameras) {
    if (centreDistance > at + kCameraTail) continue;
    // Zero from the lead point to the tail, so the limit there is the camera speed itself. Further
    // back the bus may be faster: 50 m before the lead point, 52 km/h at the camera allows about
    // 63 km/h at 1 m/s^2.
    const float ahead = std::max(0.f, at - kCameraLead - centreDistance);
    limit = std::min(limit, std::sqrt(camera * camera + 2.f * planDeceleration * ahead));
  }
  return limit;
}

// Looked up each frame by Update until found.
bool AutoplayBot::DrivingControlsHidden() const {
  const engine::GameObject* controls = drivingControls_.get();
  // Controls that have not been found count as shown, so a scene without them does not hold the
  // bot.
  return controls && !controls->activeInHierarchy();
}

void AutoplayBot::Steer(const engine::CarController& vehicle, engine::VehicleInput& input, float speed) {
  const engine::Transform& t = vehicle.transform();
  const float rearAxle = vehicle.tuning().rearAxle;
  const glm::vec3 rear = t.position() + t.forward() * rearAxle;
  // Grows with speed, 10 m at 10 m/s, and stays at 6 m below about 3.3 m/s so that slow driving
  // does not chase a point right at the axle.
  const float lookAhead = std::clamp(4.f + 0.6f * std::abs(speed), 6.f, 14.f);
  const glm::vec3 aim = route_.PointAt(progress_ + rearAxle + lookAhead) - glm::vec3(rear.x, 0.f, rear.z);
  const float dx = glm::dot(aim, t.right());
  const float dz = glm::dot(aim, t.forward());
  // The floor keeps the division below finite when the aim point falls on the axle.
  const float reach2 = std::max(dx * dx + dz * dz, 1e-4f);
  // Curvature of the circle that leaves the axle straight ahead and passes through the aim point.
  // A point 10 m away and 1 m to the right gives 0.02, a circle of 50 m radius.
  const float curvature = 2.f * dx / reach2;
  const engine::CarTuning& tuning = vehicle.tuning();
  // The tightest circle at this speed: the vehicle's own minimum when slow, the one its sideways
  // grip allows when fast. Curvature times this radius is the share of full lock, so 0.02 with a
  // 10 m radius steers 0.2.
  const float radius = std::max(tuning.minimumTurningRadius, speed * speed / tuning.lateralGrip);
  input.steer = std::clamp(curvature * radius, -1.f, 1.f);
}

void AutoplayBot::Pedals(engine::VehicleInput& input, float speed, float target) {
  input.throttle = 0.f;
  input.brake = 0.f;
  // A target this low means stand still, so the brake is full whatever the speed; the proportional
  // part below would let go near zero.
  if (target < 0.05f) {
    input.brake = 1.f;
    return;
  }
  // Between 0 and 0.4 m/s too fast neither pedal is pressed, which stops the bot swapping pedals
  // around the target. Being 1 m/s slow gives 0.65 throttle, 2 m/s fast gives 0.7 brake.
  const float gap = target - speed;
  if (gap > 0.f)
    input.throttle = std::clamp(0.15f + 0.5f * gap, 0.f, 1.f);
  else if (gap < -0.4f)
    input.brake = std::clamp(-0.35f * gap, 0.f, 1.f);
}

void AutoplayBot::Drive(const engine::CarController& vehicle, engine::VehicleInput& input) {
  input.handbrake = false;
  input.gear = engine::GearRequest::None;
  if (!Replan()) {
    phase_ = Phase::NoPlan;
    input.throttle = 0.f;
    input.brake = 1.f;
    input.steer = 0.f;
    return;
  }
  // Must come before the held check: a zone can open or close while the game holds the bus, and
  // that still has to be noticed.
  MarkStopsMade();
  const engine::Rigidbody* body = vehicle.rigidbody();
  if (!vehicle.canControl || (body && body->isKinematic) || DrivingControlsHidden()) {
    // The game holds the bus: a stop, a cut scene, the fuel pump, the police.
    phase_ = Phase::Held;
    input.throttle = 0.f;
    input.brake = 0.f;
    input.steer = 0.f;
    return;
  }
  // signedSpeed is in km/h and negative when rolling backwards; everything below works in m/s.
  const float speed = vehicle.signedSpeed() / kKmh;
  progress_ = route_.Track(vehicle.transform().position());
  if (next_ >= active_->stops.size()) {
    phase_ = Phase::Done;
    Steer(vehicle, input, speed);
    Pedals(input, speed, 0.f);
    return;
  }

  const float left = active_->stops[next_].distance - progress_;
  // Starting and ending at different points keeps the phase from flickering. With a stop at 200 m,
  // a bus standing at 202 m backs up until it is below 199.75 m. A hold in between sets Held, so
  // reversing must then qualify afresh.
  if (phase_ == Phase::Reversing && left > kStopSlack) phase_ = Phase::Driving;
  if (phase_ != Phase::Reversing && left < -kOvershoot && std::abs(speed) < 0.2f) phase_ = Phase::Reversing;
  if (phase_ == Phase::Reversing) {
    input.gear = engine::GearRequest::Reverse;
    input.steer = 0.f;
    input.brake = 0.f;
    // Throttle is given only below the reverse speed, so the bus backs up at about that pace
    // without the brake.
    input.throttle = -speed < kReverseSpeed ? 0.3f : 0.f;
    return;
  }
  phase_ = Phase::Driving;
  input.gear = engine::GearRequest::Drive;
  // Each limit is a ceiling on its own, and a source with nothing to say returns the largest
  // float, so the minimum is the speed that meets them all.
  const float target = std::min({cruiseKmh / kKmh,
                                  route_.TurnSpeedLimit(progress_, turnGrip, planDeceleration, kTurnHorizon),
                                  StopSpeedLimit(progress_), CameraSpeedLimit(progress_), TrafficSpeedLimit()});
  Steer(vehicle, input, speed);
  Pedals(input, speed, target);
}

void AutoplayBot::PressIfShown(std::size_t i) {
  engine::GameObject* o = buttons_[i].get();
  if (!o || !o->activeInHierarchy()) return;
  const engine::Button* button = o->GetComponent<engine::Button>();
  if (!button || !button->IsInteractable()) return;
  const double now = engine::Time::realtimeSinceStartup();
  const bool advert = std::string_view(kButtons[i]) == "PlayChalanWithReward";
  const double interval = advert ? kAdvertClickInterval : kClickInterval;
  // A negative time means never clicked, so the first press is not delayed.
  if (lastClick_[i] >= 0.0 && now - lastClick_[i] < interval) return;
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  const engine::ClickResult result = events->Click(*o);
  // Only a click that was taken starts the interval; a refused one is tried again next frame.
  if (result) {
    lastClick_[i] = now;
    lastRefusal_[i].clear();
    ++clicks_;
    engine::Log::Debug(std::string("autoplay: clicked ") + kButtons[i]);
  } else if (result.error != lastRefusal_[i]) {
    // Remembering the reason logs it once, not on every frame the button stays refused.
    lastRefusal_[i] = result.error;
    engine::Log::Debug("autoplay: cannot click yet: " + result.error);
  }
}

void AutoplayBot::Update() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  if (!drivingControls_ && e->time.frameCount % kLookupInterval == 0)
    drivingControls_ = e->FindGameObject("rccCanvas", true);
  // Comes after the controls lookup, because Drive needs that even when the bot presses no
  // buttons.
  if (!pressButtons) return;
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    if (!buttons_[i] && e->time.frameCount % kLookupInterval == 0) buttons_[i] = e->FindGameObject(kButtons[i], true);
    PressIfShown(i);
  }
}

}  // namespace app
