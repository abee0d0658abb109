/*
 * Runs a level's road traffic in road coordinates, distance along the centre line and side of it,
 * and turns these into world positions only when a body is placed. Build lays out lights, vehicles
 * and walkers once from the seeded dice, and Step then advances them all on one clock. Within a
 * step the order matters: the bus is located first, people on the road are gathered next, and
 * vehicles and pedestrians then react to both. The bus's clearance comes last, from the places the
 * vehicles have just reached.
 */
#include "level/traffic/traffic_director.h"

#include "level/t_game_manager.h"
#include "level/t_passenger.h"
#include "level/traffic/red_light_watcher.h"
#include "level/traffic/traffic_light.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Stands for "nothing ahead", both as a vehicle's gap and as the bus's clearance.
constexpr float kFar = 1e9f;
constexpr float kLookAhead = 90.f;       // m a driver looks ahead
constexpr float kSideMargin = 0.35f;     // m kept sideways from anything passed
constexpr float kSideSpeed = 1.2f;       // m/s a car moves across its lane to pass
constexpr float kEntryGap = 22.f;        // m clear at a road end before a vehicle comes in
constexpr float kPavementOut = 2.2f;     // m past the kerb where people walk
constexpr float kStopClearance = 6.f;    // m of pavement kept clear either side of a stop
constexpr float kBusLineBack = 0.5f;     // m short of the stripes where the bus should stop
constexpr float kBusComfortBrake = 3.f;  // m/s^2 the bus is expected to brake for amber
constexpr float kBusHardBrake = 6.f;     // m/s^2 past which a red is run rather than stopped for
// A factor, not a speed: the share of the bus's velocity left after the first touch.
constexpr float kFirstTouchSlowing = 0.5f;
constexpr float kTouchCrawl = 2.5f;      // m/s the bus keeps to while it touches a vehicle
constexpr float kRailwayStop = 5.f;      // m short of the rails
constexpr float kOncomingRoom = 8.f;     // m more kept from a bus coming the other way
constexpr float kBendCurvature = 0.02f;  // 1/m from which the road counts as a bend (50 m radius)
constexpr float kBendReach = 5.f;        // m past the bus's ends a bend still counts

// The ends are open, so two stretches that only meet at a point do not overlap.
bool Overlap(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

// Turns about the vertical axis only, so a slope in `dir` does not tilt the body. A direction
// along +z gives no turn, one along +x a quarter turn.
glm::quat Facing(const glm::vec3& dir) {
  return glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

TrafficDirector* TrafficDirector::Active() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  for (TrafficDirector* d : e->FindObjectsOfType<TrafficDirector>())
    if (d->isActiveAndEnabled()) return d;
  return nullptr;
}

// Each call advances `dice_`, so the order and number of calls are part of what a seed means: one
// more draw in Build changes everything drawn after it.
float TrafficDirector::Dice() {
  // splitmix64: the same numbers on every platform for the same seed.
  std::uint64_t z = (dice_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits over 2^24 fit a float exactly, so the result runs from 0 up to but not
  // including 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// An index past the built cycles reads as green, which includes every index before Build has run.
SignalLamp TrafficDirector::LampAt(std::size_t crossing) const {
  return crossing < cycles_.size() ? cycles_[crossing].LampAt(clock_) : SignalLamp::Green;
}

void TrafficDirector::Start() { Build(); }

void TrafficDirector::Build() {
  // The flag is set before the empty road returns below, so a level without a road is not built
  // again on each step.
  if (built_) return;
  built_ = true;
  road_ = TrafficLane(setup.centreLine);
  {
    const engine::Transform& t = gameObject().transform();
    const glm::quat r = t.rotation();
    // Compared by |w| because a quaternion and its negative are the same rotation. The answer is
    // kept for Move and not checked again, so an object found at the origin has to stay there.
    worldIsLocal_ = glm::length(t.position()) < 1e-6f && std::abs(std::abs(r.w) - 1.f) < 1e-6f &&
                    glm::length(t.lossyScale() - glm::vec3(1.f)) < 1e-6f;
  }
  dice_ = setup.seed * 0x2545F4914F6CDD1Dull + 1;
  watcher_ = gameObject().GetComponent<RedLightWatcher>();
  if (!watcher_) watcher_ = gameObject().AddComponent<RedLightWatcher>();
  if (road_.empty()) return;
  FindBus();
  // The bus must be located before the vehicles are laid out, since those too near it start off
  // the road.
  LocateBus();
  const float half = setup.roadWidth * 0.5f;
  // On a 10 m road the lanes lie 3 m either side of the centre line, the positive side for
  // vehicles going the route's way.
  const float laneOffset = setup.roadWidth * 0.3f;

  for (float at : setup.crossings) {
    TrafficLightCycle c = cycle;
    c.offset = Dice() * c.period();
    cycles_.push_back(c);
    TrafficLight* light = nullptr;
    if (bodies.light) {
      // For a crossing at 100 m on a 10 m road the pole stands at 97 m, 6.2 m to the side and so
      // 1.2 m off the road.
      const TrafficLane::Frame f = road_.At(at - kZebraHalf - kStopLineBack, half + 1.2f);
      light = bodies.light(gameObject(), f.position, f.along);
    }
    // Added even when null, so that `lights_` keeps the same indexes as `cycles_` and the
    // crossings.
    lights_.emplace_back(light);
    if (light) light->Show(c.LampAt(0.f));
  }

  const float length = road_.length();
  const int count = std::max(0, setup.vehicles);
  vehicles_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TrafficVehicle v;
    v.kind = Dice() < 0.25f ? TrafficVehicle::Kind::Van : TrafficVehicle::Kind::Car;
    v.length = v.kind == TrafficVehicle::Kind::Van ? 5.2f : 4.2f;
    v.width = v.kind == TrafficVehicle::Kind::Van ? 2.0f : 1.8f;
    v.direction = i % 2 == 0 ? 1 : -1;
    v.laneSide = laneOffset * static_cast<float>(v.direction);
    v.side = v.laneSide;
    v.cruise = 9.5f + Dice() * 4.f;
    if (bodies.vehicle) v.body = bodies.vehicle(gameObject(), v.kind, static_cast<int>(Dice() * 1000.f));
    // Spread along the road at the start, clear of the bus and of each other.
    const int perWay = (count + 1 - (v.direction > 0 ? 0 : 1)) / 2;
    // Directions alternate with `i`, so vehicles 0 and 1 share slot 0, one each way. Of five
    // vehicles three go the route's way and two come against it.
    const int slot = i / 2;
    const float spacing = length / static_cast<float>(std::max(perWay, 1));
    // Each lands between 0.3 and 0.7 of its slot, so neighbours going the same way start at least
    // 0.6 of a spacing apart: 60 m when three share 300 m.
    v.distance = spacing * (static_cast<float>(slot) + 0.3f + 0.4f * Dice());
    const bool nearBus = bus_.present && v.distance > bus_.from - 25.f && v.distance < bus_.to + 25.f;
    // Vehicles within 25 m of the bus in either lane, and all of them on a road under 60 m, wait
    // off the road and come in through Enter after 1 to 7 s.
    if (nearBus || length < 60.f) {
      v.state = TrafficVehicle::State::Away;
      v.awayFor = 1.f + Dice() * 6.f;
    } else {
      v.state = TrafficVehicle::State::Driving;
      v.speed = v.cruise * 0.7f;
    }
    vehicles_.push_back(v);
  }
  for (TrafficVehicle& v : vehicles_) {
    if (engine::GameObject* b = v.body.get()) b->SetActive(v.onRoad());
    if (v.onRoad()) Place(v);
  }

  // Pavement stretches clear of the stops.
  std::vector<glm::vec2> walks;
  for (glm::vec2 p : setup.pavements) {
    for (glm::vec2 s : setup.stops) {
      const float a = s.x - kStopClearance, b = s.y + kStopClearance;
      if (!Overlap(p.x, p.y, a, b)) continue;
      // Keeps only the longer piece beside the stop. A pavement from 0 to 100 with a stop from 30
      // to 40 has 24 m before the cleared zone and 54 m after it, so 46 to 100 is left for the
      // next stop to cut.
      p = (a - p.x > p.y - b) ? glm::vec2(p.x, std::min(p.y, a)) : glm::vec2(std::max(p.x, b), p.y);
    }
    // What is left must be longer than 20 m, or nobody walks there.
    if (p.y - p.x > 20.f) walks.push_back(p);
  }
  const int people = walks.empty() ? 0 : std::max(0, setup.pedestrians);
  pedestrians_.reserve(static_cast<std::size_t>(people));
  for (int i = 0; i < people; ++i) {
    TrafficPedestrian p;
    // The modulo keeps the index inside `walks` however the product rounds.
    const glm::vec2 w = walks[static_cast<std::size_t>(Dice() * static_cast<float>(walks.size())) % walks.size()];
    p.from = w.x;
    p.to = w.y;
    p.distance = w.x + Dice() * (w.y - w.x);
    p.side = (half + kPavementOut + Dice() * 0.8f) * (i % 2 == 0 ? 1.f : -1.f);
    p.heading = Dice() < 0.5f ? 1 : -1;
    p.speed = 1.1f + Dice() * 0.5f;
    if (bodies.pedestrian) p.body = bodies.pedestrian(gameObject(), static_cast<int>(Dice() * 1000.f));
    pedestrians_.push_back(p);
    Place(pedestrians_.back());
  }
  // The capacity reserved here is also the limit: GatherPeople leaves out whoever would exceed it,
  // so the list does not grow during play.
  people_.reserve(64);
}

// A bus that is already set is kept. Step calls this again for as long as no rigidbody has been
// found, so a bus that appears late is still picked up.
void TrafficDirector::FindBus() {
  if (!bus) {
    if (engine::CarController* car = engine::CarController::ActivePlayerVehicle()) bus = &car->gameObject();
  }
  if (engine::GameObject* b = bus.get()) busBody_ = b->GetComponent<engine::Rigidbody>();
}

void TrafficDirector::LocateBus() {
  const engine::GameObject* b = bus.get();
  if (!b || !b->activeInHierarchy()) {
    bus_.present = false;
    return;
  }
  const engine::Transform& t = b->transform();
  const glm::vec3 pos = t.position();
  const glm::vec3 reach = t.forward() * (setup.busSize.z * 0.5f);
  // A bus located in the last step is searched for near its old place; one that has just appeared
  // is looked for along the whole road.
  const glm::vec2 centre = bus_.present ? road_.Locate(pos, bus_.centre) : road_.LocateAnywhere(pos);
  const glm::vec2 front = road_.Locate(pos + reach, centre.x);
  const glm::vec2 rear = road_.Locate(pos - reach, centre.x);
  bus_.present = true;
  bus_.centre = centre.x;
  const bool forwards = front.x >= rear.x;
  // The spine runs from low to high distance even when the bus faces against the route. The order
  // of its points is then swapped, and `frontHalf` names half 0 as the leading one.
  bus_.spine = forwards ? std::array<glm::vec2, 3>{rear, centre, front} : std::array<glm::vec2, 3>{front, centre, rear};
  bus_.frontHalf = forwards ? 1 : 0;
  // Half a chord of half the bus bulges this far from the curve at the sharpest bend.
  const float half = setup.busSize.z * 0.5f;
  // The height of an arc over its chord is chord squared times curvature over 8. Half of a 12 m
  // bus on a 50 m radius gives 6 * 6 * 0.02 / 8 = 0.09 m.
  const float bulge = half * half * road_.MaxCurvature(bus_.spine[0].x, bus_.spine[2].x, bus_.roadHint) * 0.125f;
  bus_.halfWidth = setup.busSize.x * 0.5f + bulge + 0.05f;
  bus_.from = bus_.spine[0].x;
  bus_.to = bus_.spine[2].x;
  bus_.sideFrom = std::min({rear.y, centre.y, front.y}) - bus_.halfWidth;
  bus_.sideTo = std::max({rear.y, centre.y, front.y}) + bus_.halfWidth;
  const engine::Rigidbody* body = busBody_.get();
  // Signed along the route: negative while the bus goes against it, and 0 without a rigidbody or
  // with a kinematic one.
  bus_.speed = body && !body->isKinematic ? glm::dot(body->velocity, road_.At(centre.x, 0.f, bus_.roadHint).along) : 0.f;
  bus_.inBend = road_.MaxCurvature(bus_.from - kBendReach, bus_.to + kBendReach, bus_.roadHint) > kBendCurvature;
}

TrafficDirector::RoadBox TrafficDirector::BusPlace::Half(std::size_t i) const {
  const glm::vec2 a = spine[i], b = spine[i + 1];
  return {a.x, b.x, std::min(a.y, b.y) - halfWidth, std::max(a.y, b.y) + halfWidth};
}

// Two boxes hug a bus in a bend closer than one box round all of it, which would also take in the
// empty inside of the curve.
bool TrafficDirector::TouchesBus(const RoadBox& box) const {
  return bus_.present && (box.Overlaps(bus_.Half(0)) || box.Overlaps(bus_.Half(1)));
}

TrafficDirector::RoadBox TrafficDirector::BoxOf(const TrafficVehicle& v) {
  return {v.distance - v.length * 0.5f, v.distance + v.length * 0.5f, v.side - v.width * 0.5f,
          v.side + v.width * 0.5f};
}

std::optional<TrafficDirector::RoadBox> TrafficDirector::BusBox() const {
  if (!bus_.present) return std::nullopt;
  return RoadBox{bus_.from, bus_.to, bus_.sideFrom, bus_.sideTo};
}

// Without a railway, or with the train missing or inactive, the road is open. The distance is
// taken level with the ground and compared squared, so height does not count.
bool TrafficDirector::RailwayClosed() const {
  if (!setup.railway) return false;
  const engine::GameObject* t = train.get();
  if (!t || !t->activeInHierarchy()) return false;
  const glm::vec3 rails = road_.At(*setup.railway).position;
  const glm::vec3 gap = t->transform().position() - rails;
  return gap.x * gap.x + gap.z * gap.z < kTrainReach * kTrainReach;
}

void TrafficDirector::WatchRedLights(float previousFrom, float previousTo) {
  RedLightWatcher* w = watcher_.get();
  if (!w || !bus_.present) return;
  // A bus reaching further from the centre line than the full road width is not driving on this
  // road, so its position along it proves nothing.
  if (std::max(std::abs(bus_.sideFrom), std::abs(bus_.sideTo)) > setup.roadWidth) return;
  for (std::size_t k = 0; k < setup.crossings.size(); ++k) {
    if (LampAt(k) != SignalLamp::Red) continue;
    const float near = setup.crossings[k] - kZebraHalf;
    const float far = setup.crossings[k] + kZebraHalf;
    // Counts the step in which the leading end reaches the stripes. For a crossing at 100 m, `to`
    // going from 98.2 to 98.6 passes 98.5 and is recorded; a bus already on the stripes when the
    // lamp turns red is not.
    const bool forwards = previousTo < near && bus_.to >= near;
    const bool backwards = previousFrom > far && bus_.from <= far;
    if (forwards || backwards) w->Record(static_cast<int>(k));
  }
}

void TrafficDirector::GatherPeople() {
  people_.clear();
  // One metre past the road's edge, so someone about to step off the kerb is already seen.
  const float reach = setup.roadWidth * 0.5f + 1.f;
  if (TGameManager* manager = TGameManager::Instance.get()) {
    for (const engine::Ref<TPassenger>& ref : manager->passengers) {
      const TPassenger* p = ref.get();
      if (!p) continue;
      const PassengerStatus s = p->passengerStatus;
      if (s != goingIn && s != goingOut && s != goinghome) continue;
      if (!p->gameObject().activeInHierarchy()) continue;
      if (p->gameObject().parent()) continue;  // seated: carried by the bus
      const glm::vec2 at = road_.Locate(p->transform().position(), bus_.centre);
      if (std::abs(at.y) > reach || people_.size() == people_.capacity()) continue;
      people_.push_back({at.x, at.y, 0.4f, 0.4f, 0.f});
    }
  }
  // Those walking or waiting on the pavement are left out, so traffic does not brake for them.
  for (const TrafficPedestrian& p : pedestrians_)
    if (p.state == TrafficPedestrian::State::Crossing && people_.size() < people_.capacity())
      people_.push_back({p.distance, p.side, 0.4f, 0.4f, 0.f});
}

// `gap` is the distance from the vehicle's front to its stop line. On amber it stops only if
// comfortable braking is enough; on red it brakes as hard as it can, with half a metre of
// overshoot allowed.
bool TrafficDirector::StopsForLine(const TrafficVehicle& v, std::size_t k, float gap) const {
  const SignalLamp lamp = LampAt(k);
  if (lamp == SignalLamp::Green) return false;
  const float v2 = v.speed * v.speed;
  if (lamp == SignalLamp::Amber) return gap > v2 / (2.f * TrafficVehicle::kComfortBrake);
  // Red: a driver who can no longer stop clears the junction instead.
  return gap > v2 / (2.f * TrafficVehicle::kHardestBrake) - 0.5f;
}

void TrafficDirector::SlowBus(bool firstTouch) {
  engine::Rigidbody* body = busBody_.get();
  if (!body || body->isKinematic) return;
  // Halved at the touch, then held to a crawl while it lasts, never to a stop:
  // the bus always gets through.
  if (firstTouch) body->velocity *= kFirstTouchSlowing;
  const float speed = glm::length(body->velocity);
  if (speed > kTouchCrawl) body->velocity *= kTouchCrawl / speed;
}

void TrafficDirector::Enter(TrafficVehicle& v) {
  // The centre starts half a length outside, so the front is exactly at the road's end. If the
  // entry is taken, the vehicle stays away and tries again after a second.
  const float entry = v.direction > 0 ? -v.length * 0.5f : road_.length() + v.length * 0.5f;
  for (const TrafficVehicle& u : vehicles_)
    if (&u != &v && u.onRoad() && u.direction == v.direction && std::abs(u.distance - entry) < kEntryGap) {
      v.awayFor = 1.f;
      return;
    }
  if (bus_.present && Overlap(bus_.from, bus_.to, entry - kEntryGap * 0.5f, entry + kEntryGap * 0.5f)) {
    v.awayFor = 1.f;
    return;
  }
  v.state = TrafficVehicle::State::Driving;
  v.distance = entry;
  v.side = v.laneSide;
  v.speed = v.cruise * 0.6f;
  if (engine::GameObject* b = v.body.get()) b->SetActive(true);
  Place(v);
}

// Settles first whether the vehicle is away or held by a contact, then chooses its side, finds the
// nearest thing ahead, sets its speed and state, and moves it. The side must come before the
// search, because it decides what lies in the path.
void TrafficDirector::StepVehicle(TrafficVehicle& v, float dt) {
  using State = TrafficVehicle::State;
  using Ahead = TrafficVehicle::Ahead;
  if (v.state == State::Away) {
    v.awayFor -= dt;
    if (v.awayFor <= 0.f) Enter(v);
    return;
  }
  const float dir = static_cast<float>(v.direction);
  const float halfW = v.width * 0.5f;
  const float halfL = v.length * 0.5f;
  const bool touching = TouchesBus(BoxOf(v));
  if (touching) {
    // A contact: the vehicle stops where it is and the bus is slowed, never held.
    if (v.state != State::Contact) {
      // Counted before the signal so that listeners read the new total. A bus that lets go and
      // touches again within the hold adds no contact, as the state is still Contact.
      ++contacts_;
      SlowBus(true);
      onBusContact.Invoke();
    } else {
      SlowBus(false);
    }
    v.state = State::Contact;
    v.speed = 0.f;
    // Renewed on each touching step, so the hold is measured from the last touch.
    v.contactLeft = kContactHold;
    return;
  }
  if (v.state == State::Contact) {
    v.contactLeft -= dt;
    if (v.contactLeft > 0.f) return;
    v.state = State::Driving;
  }

  // Passing a bus that leans into the lane, where the road leaves room.
  float targetSide = v.laneSide;
  // The furthest side that keeps the body 0.15 m inside the road: 3.95 m for a 1.8 m wide car on a
  // 10 m road.
  const float maxSide = setup.roadWidth * 0.5f - halfW - 0.15f;
  if (bus_.present) {
    // From 30 m before the bus until the vehicle is past it.
    const float ahead = dir > 0.f ? bus_.from - v.front() : v.front() - bus_.to;
    const float behind = dir > 0.f ? v.rear() - bus_.to : bus_.from - v.rear();
    if (ahead < 30.f && behind < 1.f) {
      // The side at which the body clears the bus by the margin. A bus reaching out to 2 m needs a
      // 1.8 m wide car at 2 + 0.9 + 0.35 = 3.25 m, further out than its lane at 3 m, so it moves
      // over.
      const float needed = dir > 0.f ? bus_.sideTo + halfW + kSideMargin : bus_.sideFrom - halfW - kSideMargin;
      // As far over as the road allows; where that is not enough it waits there.
      if (dir * needed > dir * v.laneSide) targetSide = std::clamp(needed, -maxSide, maxSide);
    }
  }
  const float sideStep = kSideSpeed * dt;
  const float oldSide = v.side;
  v.side += std::clamp(targetSide - v.side, -sideStep, sideStep);
  if (TouchesBus(BoxOf(v))) v.side = oldSide;  // never sideways into the bus
  // The path covers both the present and the wanted side, so a vehicle still moving over keeps
  // waiting for the bus. The 0.1 m taken off the margin lets it through once it is over: at 3.25 m
  // its path starts at 2.1 m, clear of a bus at 2 m.
  const float sideFrom = std::min(v.side, targetSide) - halfW - kSideMargin + 0.1f;
  const float sideTo = std::max(v.side, targetSide) + halfW + kSideMargin - 0.1f;

  float gap = kFar;
  float aheadSpeed = 0.f;
  Ahead what = Ahead::Nothing;
  const float front = v.front();
  // Keeps the nearest obstacle in the path. Sides are compared first, then the gap is measured
  // from the front in the vehicle's own direction; things more than half a length behind the front
  // are dropped, and a small overlap counts as a gap of 0.
  auto consider = [&](float from, float to, float s0, float s1, float alongSpeed, Ahead kind) {
    if (!Overlap(sideFrom, sideTo, s0, s1)) return;
    const float g = dir > 0.f ? from - front : front - to;
    if (g < -halfL || g > kLookAhead || g >= gap) return;
    gap = std::max(g, 0.f);
    // Speeds come in along the route, so the sign is turned to the vehicle's direction: something
    // coming towards it has a negative speed.
    aheadSpeed = alongSpeed * dir;
    what = kind;
  };
  for (const TrafficVehicle& u : vehicles_) {
    if (&u == &v || !u.onRoad()) continue;
    const float uh = u.length * 0.5f;
    consider(u.distance - uh, u.distance + uh, u.side - u.width * 0.5f, u.side + u.width * 0.5f,
             u.speed * static_cast<float>(u.direction), Ahead::Vehicle);
  }
  // Of a vehicle and the bus side by side, the one further on goes first:
  // a bus mostly behind is the bus driver's to wait for.
  const bool busBehind = dir * (v.distance - bus_.centre) > 0.f && dir * bus_.speed > -0.2f;
  // The counterpart is in Step, where a vehicle going the route's way counts for the bus only once
  // its centre is past the bus's. With both moving that way, one waits and the other goes, rather
  // than each waiting for the other.
  if (bus_.present && !busBehind) {
    // A bus coming the other way swings wide in bends: wait for it well back.
    const float room = bus_.speed * dir < -0.2f ? kOncomingRoom : 0.f;
    // Nobody passes a bus in a bend, where it sweeps across the road.
    for (std::size_t i = 0; i < 2; ++i) {
      RoadBox half = bus_.Half(i);
      if (bus_.inBend) {
        half.sideFrom = bus_.sideFrom - kSideMargin;
        half.sideTo = bus_.sideTo + kSideMargin;
      }
      consider(half.from - room, half.to + room, half.sideFrom, half.sideTo, bus_.speed, Ahead::Bus);
    }
  }
  for (const Obstacle& o : people_)
    consider(o.distance - o.halfAlong, o.distance + o.halfAlong, o.side - o.halfSide, o.side + o.halfSide, 0.f,
             Ahead::Person);
  for (std::size_t k = 0; k < setup.crossings.size(); ++k) {
    // The line lies before the stripes as seen by the vehicle: for a crossing at 100 m that is 97
    // m going the route's way and 103 m against it.
    const float line = setup.crossings[k] - dir * (kZebraHalf + kStopLineBack);
    const float g = (line - front) * dir;
    // Up to 0.3 m over the line still counts, so a vehicle that stopped slightly past it does not
    // creep on through the red.
    if (g < -0.3f || g > kLookAhead || g >= gap || !StopsForLine(v, k, g)) continue;
    gap = std::max(g, 0.f);
    aheadSpeed = 0.f;
    what = Ahead::Light;
  }
  if (RailwayClosed()) {
    const float line = *setup.railway - dir * kRailwayStop;
    // Unlike a light, the closed railway is obeyed without asking whether the vehicle can still
    // brake in time.
    const float g = (line - front) * dir;
    if (g > -0.3f && g < gap) {
      gap = std::max(g, 0.f);
      aheadSpeed = 0.f;
      what = Ahead::Railway;
    }
  }

  const float brakingRoom = v.speed * v.speed / (2.f * TrafficVehicle::kComfortBrake) + 8.f;
  // A copy, so that looking ahead for a bend leaves the vehicle's own hint at its present place.
  std::size_t bendHint = v.roadHint;
  // Looks over the distance needed to brake to a stop plus 8 m, so a faster vehicle sees a bend
  // earlier and can slow before it.
  const float bend = road_.MaxCurvature(front, front + dir * brakingRoom, bendHint);
  const float wanted = std::min(v.cruise, TrafficVehicle::BendSpeed(bend));
  v.speed = TrafficVehicle::NextSpeed(v.speed, wanted, gap, aheadSpeed, dt);
  // Of the states set from here on, none changes what the next step does: only Away and Contact
  // are tested at the top.
  const bool close = gap < 25.f;
  if (what == Ahead::Light && gap < 40.f)
    v.state = State::Stopping;
  else if ((what == Ahead::Person || what == Ahead::Railway) && close)
    v.state = State::Waiting;
  else if ((what == Ahead::Vehicle || what == Ahead::Bus) && close)
    v.state = v.speed < 0.3f ? State::Waiting : State::Following;
  else
    v.state = State::Driving;

  v.distance += dir * v.speed * dt;
  // The whole body must be a metre past the end before it is hidden, so it does not vanish while
  // part of it is still on the road.
  const bool gone = dir > 0.f ? v.rear() > road_.length() + 1.f : v.rear() < -1.f;
  if (gone) {
    v.state = State::Away;
    v.awayFor = 2.f + Dice() * 6.f;
    v.speed = 0.f;
    if (engine::GameObject* b = v.body.get()) b->SetActive(false);
    return;
  }
  if (v.speed > 0.f || v.side != oldSide) Place(v);
}

void TrafficDirector::StepPedestrian(TrafficPedestrian& p, float dt) {
  using State = TrafficPedestrian::State;
  switch (p.state) {
    case State::Walking: {
      const float before = p.distance;
      p.distance += static_cast<float>(p.heading) * p.speed * dt;
      if (p.distance > p.to || p.distance < p.from) {
        p.distance = std::clamp(p.distance, p.from, p.to);
        p.heading = -p.heading;
      }
      for (std::size_t k = 0; k < setup.crossings.size(); ++k) {
        const float at = setup.crossings[k];
        // A positive product means both ends of the step lie on the same side of the crossing.
        // Someone starting exactly on it is skipped, so a walker who landed there is not asked
        // twice.
        if ((before - at) * (p.distance - at) > 0.f || before == at) continue;
        if (Dice() < 0.5f) {
          p.state = State::Waiting;
          p.crossing = static_cast<int>(k);
          p.distance = at;
          p.crossTo = -p.side;
        }
        break;
      }
      break;
    }
    case State::Waiting: {
      const std::size_t k = static_cast<std::size_t>(p.crossing);
      // Seconds to reach the other pavement plus one to spare: from 7.5 m to -7.5 m at 1.5 m/s
      // takes 10, so 11 s of red must be left.
      const float needed = std::abs(p.crossTo - p.side) / p.speed + 1.f;
      if (LampAt(k) != SignalLamp::Red || cycles_[k].LampLeft(clock_) < needed) return;
      const float at = setup.crossings[k];
      // A long enough red is not sufficient: vehicles in both lanes must also be off the stripes,
      // with half a metre to spare.
      for (const TrafficVehicle& v : vehicles_)
        if (v.onRoad() && Overlap(v.distance - v.length * 0.5f, v.distance + v.length * 0.5f, at - kZebraHalf - 0.5f,
                                  at + kZebraHalf + 0.5f))
          return;
      if (bus_.present && Overlap(bus_.from, bus_.to, at - kZebraHalf, at + kZebraHalf)) return;
      p.state = State::Crossing;
      break;
    }
    case State::Crossing: {
      const float step = p.speed * dt;
      // The clamp lets the last step land on `crossTo` instead of passing it, which the equality
      // test below depends on.
      p.side += std::clamp(p.crossTo - p.side, -step, step);
      if (p.side == p.crossTo) {
        p.state = State::Walking;
        p.crossing = -1;
        // Steps off the crossing's centre in the walking direction, so the next step does not meet
        // the same crossing again.
        p.distance += static_cast<float>(p.heading) * 0.5f;
      }
      break;
    }
  }
  if (p.state != State::Waiting) Place(p);
}

void TrafficDirector::Move(engine::GameObject* body, const glm::vec3& position, const glm::vec3* facing) const {
  // A vehicle built without a body still drives and blocks others; it just has nothing to move.
  if (!body) return;
  engine::Transform& t = body->transform();
  // Bodies hang under this object; when it stands at the world's origin
  // their local place is their world place, which saves walking up the tree.
  if (worldIsLocal_) {
    t.localPosition = position;
    if (facing) t.localRotation = Facing(*facing);
  } else {
    t.SetPosition(position);
    if (facing) t.SetRotation(Facing(*facing));
  }
}

void TrafficDirector::Place(TrafficVehicle& v) const {
  const TrafficLane::Frame f = road_.At(v.distance, v.side, v.roadHint);
  const glm::vec3 facing = f.along * static_cast<float>(v.direction);
  // Turned only where the road turns: on a straight the heading stays.
  const bool turn = facing != v.shownFacing;
  v.shownFacing = facing;
  Move(v.body.get(), f.position, turn ? &facing : nullptr);
}

void TrafficDirector::Place(TrafficPedestrian& p) const {
  if (!p.body) return;
  const TrafficLane::Frame f = road_.At(p.distance, p.side, p.roadHint);
  // Someone crossing faces the far pavement, across the road; otherwise the walking direction
  // along it decides.
  const glm::vec3 facing = p.state == TrafficPedestrian::State::Crossing
                               ? f.right * (p.crossTo > p.side ? 1.f : -1.f)
                               : f.along * static_cast<float>(p.heading);
  const bool turn = facing != p.shownFacing;
  p.shownFacing = facing;
  Move(p.body.get(), f.position, turn ? &facing : nullptr);
}

// Worked out without the stored hint, as the vehicle is const here; nothing is moved.
glm::vec3 TrafficDirector::PositionOf(const TrafficVehicle& v) const { return road_.At(v.distance, v.side).position; }
glm::vec3 TrafficDirector::PositionOf(const TrafficPedestrian& p) const {
  return road_.At(p.distance, p.side).position;
}

void TrafficDirector::Update() { Step(engine::Time::deltaTime()); }

void TrafficDirector::Step(float dt) {
  // Lets a caller step the traffic before Start has run. A `dt` of zero or less then changes
  // nothing, so the bus's place and clearance stay as they were.
  if (!built_) Build();
  if (dt <= 0.f || road_.empty()) return;
  clock_ += dt;
  for (std::size_t k = 0; k < lights_.size(); ++k)
    if (TrafficLight* light = lights_[k].get()) light->Show(LampAt(k));

  if (!busBody_) FindBus();
  // Saved before LocateBus overwrites them, since a red light is judged by the bus's ends before
  // and after the step.
  const float previousFrom = bus_.from, previousTo = bus_.to;
  const bool wasPresent = bus_.present;
  LocateBus();
  // A bus that has just appeared has no earlier place to compare with, and the jump to its first
  // one could look like running a light.
  if (wasPresent) WatchRedLights(previousFrom, previousTo);
  GatherPeople();
  for (TrafficVehicle& v : vehicles_) StepVehicle(v, dt);
  // Pedestrians go after the vehicles and so check the crossing against their new places. One who
  // sets off now becomes an obstacle in the next step, when people are gathered again.
  for (TrafficPedestrian& p : pedestrians_) StepPedestrian(p, dt);

  // What the bus's driver has ahead, going the route's way.
  busClearance_ = kFar;
  if (!bus_.present) return;
  // A bus rolling backwards is treated as standing, so it needs no braking distance for the lines
  // ahead.
  const float speed = std::max(bus_.speed, 0.f);
  // The path is as wide as the front half of the bus sweeps, where it is heading.
  const RoadBox front = bus_.Half(bus_.frontHalf);
  const float pathFrom = front.sideFrom - 0.3f, pathTo = front.sideTo + 0.3f;
  auto inPath = [&](float s0, float s1) { return Overlap(pathFrom, pathTo, s0, s1); };
  for (const TrafficVehicle& v : vehicles_) {
    // Oncoming vehicles are not the bus's to follow. A touched one waits for the bus to move off,
    // so counting it as an obstacle could leave both standing.
    if (!v.onRoad() || v.direction < 0 || v.state == TrafficVehicle::State::Contact) continue;
    if (!inPath(v.side - v.width * 0.5f, v.side + v.width * 0.5f)) continue;
    // Ahead of the bus's centre: beside its front half, or further on.
    if (v.distance <= bus_.centre) continue;
    // A vehicle beside the front half has its rear behind the bus's front, which gives 0 rather
    // than a negative distance.
    busClearance_ = std::min(busClearance_, std::max(v.rear() - bus_.to, 0.f));
  }
  for (const Obstacle& o : people_) {
    if (!inPath(o.side - o.halfSide, o.side + o.halfSide)) continue;
    const float g = o.distance - o.halfAlong - bus_.to;
    if (g > -0.5f) busClearance_ = std::min(busClearance_, std::max(g, 0.f));
  }
  for (std::size_t k = 0; k < setup.crossings.size(); ++k) {
    const SignalLamp lamp = LampAt(k);
    if (lamp == SignalLamp::Green) continue;
    const float g = setup.crossings[k] - kZebraHalf - kBusLineBack - bus_.to;
    if (g < -0.3f) continue;
    // At 10 m/s the bus needs 16.7 m for amber and 8.3 m for red. With 12 m left, an amber line is
    // ignored and a red one counts.
    const float stopping = speed * speed / (2.f * (lamp == SignalLamp::Amber ? kBusComfortBrake : kBusHardBrake));
    if (g > stopping - 0.3f) busClearance_ = std::min(busClearance_, std::max(g, 0.f));
  }
  if (RailwayClosed()) {
    const float g = *setup.railway - kRailwayStop - bus_.to;
    // As for the other vehicles, no braking distance is asked for here: the closed railway counts
    // until the front is 0.3 m past its line.
    if (g > -0.3f) busClearance_ = std::min(busClearance_, std::max(g, 0.f));
  }
}

}  // namespace game
