#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bad numbers would spread through every transform they touch: drop them.
glm::vec3 Checked(const glm::vec3& v, const Rigidbody& body, const char* what) {
  if (IsFinite(v)) return v;
  Log::Error(std::string("Rigidbody on '") + body.gameObject().name + "': " + what +
             " is not a finite number; it is reset to zero (check the forces and velocities given to it)");
  return glm::vec3(0.f);
}

glm::vec3 Slowed(const glm::vec3& v, float drag, float dt) { return v / (1.f + std::max(drag, 0.f) * dt); }

// Overlapping at the end of the step, or crossed during it: seen from b, a
// moved by the difference of their motions; a ray from a's start centre
// against b's box grown by a's extents finds the crossing.
bool Touched(const Bounds& a, const glm::vec3& aMotion, const Bounds& aReach, const Bounds& b,
             const glm::vec3& bMotion, const Bounds& bReach) {
  if (!aReach.Intersects(bReach)) return false;
  if (a.Intersects(b)) return true;
  const glm::vec3 relative = aMotion - bMotion;
  if (relative == glm::vec3(0.f)) return false;
  const Bounds grown = Bounds::FromCenterExtents(b.center, b.extents + a.extents);
  float t = 0.f;
  glm::vec3 normal{0.f};
  return grown.IntersectRay(a.center - relative, relative, t, normal) && t <= 1.f;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Shutdown() {
  shuttingDown_ = true;
  triggers_.Clear();
}

template <class T>
void PhysicsWorld::RemoveAt(std::vector<T*>& list, std::size_t index) {
  list[index] = list.back();
  list[index]->worldIndex_ = index;
  list.pop_back();
}

// Registration. Lists are unordered (removal swaps in the last entry): every
// outcome that order could change is sorted by instance id where it is made.

void PhysicsWorld::Register(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.worldIndex_ = colliders_.size();
  colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  RemoveAt(colliders_, c.worldIndex_);
  c.world_ = nullptr;
  if (!shuttingDown_) triggers_.EndPairsOf(c);
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.world_ != this) return;
  RemoveAt(colliders_, c.worldIndex_);
  c.world_ = nullptr;
  triggers_.DropPairsOf(c);
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.worldIndex_ = bodies_.size();
  bodies_.push_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.world_ != this) return;
  RemoveAt(bodies_, b.worldIndex_);
  b.world_ = nullptr;
}

void PhysicsWorld::ScanOnce() {
  if (scanned_) return;
  scanned_ = true;
  Engine* e = Engine::Current();
  if (!e) return;
  for (Rigidbody* b : e->FindObjectsOfType<Rigidbody>())
    if (b->isActiveAndEnabled()) Register(*b);
  for (Collider* c : e->FindObjectsOfType<Collider>())
    if (c->isActiveAndEnabled()) Register(*c);
}

// One fixed step, in this order:
//   1. bodies: a pending MovePosition/MoveRotation is applied; a kinematic
//      body stops there (its velocity reads zero). A dynamic body takes its
//      forces and gravity into its velocity, drag (v /= 1 + drag * dt), its
//      frozen axes and the rest speed; likewise its angular velocity, and it
//      turns by it.
//   2. colliders: each one's body and world box, after the turns.
//   3. dynamic bodies move by velocity * dt through the static solid
//      colliders, stopping at them (StaticSweep).
//   4. trigger pairs: a trigger and another collider, at least one of them on
//      a body and not both on the same one, whose boxes overlap at the end of
//      the step or crossed each other during its motion (so a fast body cannot
//      skip a thin zone).
//   5. the pairs become Enter/Stay/Exit events, delivered now that the step
//      is done, in the order of TriggerTracker. User code runs only here.
void PhysicsWorld::FixedStep() {
  if (shuttingDown_) return;
  ScanOnce();
  Engine* e = Engine::Current();
  const float dt = static_cast<float>(e ? e->time.fixedDeltaTime : 0.02);
  IntegrateBodies(dt);
  CollectColliders();
  MoveBodies(dt);
  FindTriggerPairs();
  triggers_.Deliver();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (Rigidbody* b : bodies_) {
    Transform& t = b->transform();
    if (b->movePosition_) t.SetPosition(*b->movePosition_);
    if (b->moveRotation_ && glm::dot(*b->moveRotation_, *b->moveRotation_) > 0.f)
      t.SetRotation(glm::normalize(*b->moveRotation_));
    b->movePosition_.reset();
    b->moveRotation_.reset();
    const glm::vec3 acceleration = b->acceleration_;
    const glm::vec3 velocityChange = b->velocityChange_;
    const bool pushed = b->pushed_;
    b->acceleration_ = glm::vec3(0.f);
    b->velocityChange_ = glm::vec3(0.f);
    b->pushed_ = false;
    if (b->isKinematic) {
      b->velocity = glm::vec3(0.f);
      b->angularVelocity = glm::vec3(0.f);
      continue;
    }
    const RigidbodyConstraints frozen = b->constraints;
    const bool left = !pushed && !b->useGravity;  // left to itself this step

    glm::vec3 v = Checked(b->velocity, *b, "velocity");
    v += velocityChange + (acceleration + (b->useGravity ? gravity : glm::vec3(0.f))) * dt;
    v = Slowed(v, b->drag, dt);
    if (HasConstraint(frozen, RigidbodyConstraints::FreezePositionX)) v.x = 0.f;
    if (HasConstraint(frozen, RigidbodyConstraints::FreezePositionY)) v.y = 0.f;
    if (HasConstraint(frozen, RigidbodyConstraints::FreezePositionZ)) v.z = 0.f;
    if (left && glm::dot(v, v) < restSpeed * restSpeed) v = glm::vec3(0.f);
    b->velocity = Checked(v, *b, "velocity");

    glm::vec3 w = Slowed(Checked(b->angularVelocity, *b, "angular velocity"), b->angularDrag, dt);
    if (HasConstraint(frozen, RigidbodyConstraints::FreezeRotationX)) w.x = 0.f;
    if (HasConstraint(frozen, RigidbodyConstraints::FreezeRotationY)) w.y = 0.f;
    if (HasConstraint(frozen, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.f;
    if (left && glm::dot(w, w) < restAngularSpeed * restAngularSpeed) w = glm::vec3(0.f);
    b->angularVelocity = w;
    const float rate = glm::length(w);
    if (rate > 0.f) t.SetRotation(glm::normalize(glm::angleAxis(rate * dt, w / rate) * t.rotation()));
  }
}

void PhysicsWorld::CollectColliders() {
  entries_.clear();
  statics_.clear();
  bodyCarriers_.clear();
  staticSolids_.clear();
  for (Collider* c : colliders_) {
    const Rigidbody* rb = c->attachedRigidbody();
    const int body = rb && rb->world_ == this ? static_cast<int>(rb->worldIndex_) : -1;
    const Bounds box = c->bounds();
    entries_.push_back(Entry{c, body, c->isTrigger, c->GetInstanceID(), box, glm::vec3(0.f), box});
    const std::size_t index = entries_.size() - 1;
    if (body >= 0) {
      bodyCarriers_.push_back(index);
    } else {
      statics_.push_back(index);
      if (!c->isTrigger) staticSolids_.push_back(entries_.back().bounds);
    }
  }
  // Group the colliders of each body (a counting sort by body index).
  bodyEntryStart_.assign(bodies_.size() + 1, 0);
  for (std::size_t i : bodyCarriers_) ++bodyEntryStart_[static_cast<std::size_t>(entries_[i].body) + 1];
  for (std::size_t k = 1; k < bodyEntryStart_.size(); ++k) bodyEntryStart_[k] += bodyEntryStart_[k - 1];
  bodyEntries_.resize(bodyCarriers_.size());
  groupFill_.assign(bodyEntryStart_.begin(), bodyEntryStart_.end() - 1);
  for (std::size_t i : bodyCarriers_) bodyEntries_[groupFill_[static_cast<std::size_t>(entries_[i].body)]++] = i;
}

void PhysicsWorld::MoveBodies(float dt) {
  sweep_.SetStatics(staticSolids_);
  for (std::size_t k = 0; k < bodies_.size(); ++k) {
    Rigidbody& b = *bodies_[k];
    if (b.isKinematic) continue;
    const std::size_t first = bodyEntryStart_[k];
    const std::size_t last = bodyEntryStart_[k + 1];
    boxes_.clear();
    for (std::size_t i = first; i < last; ++i)
      if (const Entry& e = entries_[bodyEntries_[i]]; !e.trigger) boxes_.push_back(e.bounds);
    const glm::vec3 motion = b.velocity * dt;
    b.contactNormal_ = glm::vec3(0.f);
    if (boxes_.empty() && glm::dot(motion, motion) == 0.f) continue;
    const glm::bvec3 frozen{HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionX),
                            HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionY),
                            HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionZ)};
    const StaticSweep::Result moved = sweep_.Move(boxes_, motion, b.velocity, frozen);
    b.velocity = moved.velocity;
    b.contactNormal_ = moved.contact;
    if (moved.offset == glm::vec3(0.f)) continue;
    Transform& t = b.transform();
    t.SetPosition(t.position() + moved.offset);
    for (std::size_t i = first; i < last; ++i) {
      Entry& e = entries_[bodyEntries_[i]];
      const Bounds start = e.bounds;
      e.bounds = start.Translated(moved.offset);
      e.motion = moved.offset;
      e.reach = start;
      e.reach.Encapsulate(e.bounds);
    }
  }
}

// Sweep and prune along the axis the colliders are spread out most on: in the
// order where their reaches start, each collider meets only those whose reach
// has not ended yet. The pairs found do not depend on that order (the tracker
// sorts them by key).
void PhysicsWorld::FindTriggerPairs() {
  pairs_.clear();
  if (entries_.empty() || bodyCarriers_.empty()) {
    triggers_.Update(pairs_);
    return;
  }
  glm::vec3 low = entries_[0].reach.center;
  glm::vec3 high = low;
  for (const Entry& e : entries_) {
    low = glm::min(low, e.reach.center);
    high = glm::max(high, e.reach.center);
  }
  const glm::vec3 spread = high - low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

  sweepOrder_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    sweepOrder_.emplace_back(entries_[i].reach.center[axis] - entries_[i].reach.extents[axis], i);
  std::sort(sweepOrder_.begin(), sweepOrder_.end());

  sweepActive_.clear();
  for (const auto& [start, index] : sweepOrder_) {
    const Entry& a = entries_[index];
    std::size_t kept = 0;
    for (std::size_t r = 0; r < sweepActive_.size(); ++r) {
      const Entry& b = entries_[sweepActive_[r]];
      if (b.reach.center[axis] + b.reach.extents[axis] < start) continue;  // its reach ended before this one starts
      sweepActive_[kept++] = sweepActive_[r];
      if ((a.body < 0 && b.body < 0) || a.body == b.body || (!a.trigger && !b.trigger)) continue;
      if (!Touched(a.bounds, a.motion, a.reach, b.bounds, b.motion, b.reach)) continue;
      const bool aIsTrigger = a.trigger && (!b.trigger || a.id < b.id);
      const Entry& trigger = aIsTrigger ? a : b;
      const Entry& other = aIsTrigger ? b : a;
      pairs_.push_back(TriggerPair{trigger.collider, other.collider, std::min(a.id, b.id), std::max(a.id, b.id)});
    }
    sweepActive_.resize(kept);
    sweepActive_.push_back(index);
  }
  triggers_.Update(pairs_);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
  ScanOnce();
  const float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance >= 0.f)) return false;
  const glm::vec3 dir = direction / length;
  bool found = false;
  float best = maxDistance;
  for (Collider* c : colliders_) {
    if (c->isTrigger && !hitTriggers) continue;
    if (((layerMask >> (c->gameObject().layer & 31)) & 1u) == 0) continue;
    float distance = 0.f;
    glm::vec3 normal{0.f};
    if (!c->bounds().IntersectRay(origin, dir, distance, normal) || distance > best) continue;
    if (found && distance == best && c->GetInstanceID() > hit.collider->GetInstanceID()) continue;
    found = true;
    best = distance;
    hit = RaycastHit{c, origin + dir * distance, normal, distance};
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Bounds& box, std::uint32_t layerMask, bool hitTriggers) {
  ScanOnce();
  std::vector<Collider*> out;
  for (Collider* c : colliders_) {
    if (c->isTrigger && !hitTriggers) continue;
    if (((layerMask >> (c->gameObject().layer & 31)) & 1u) == 0) continue;
    if (c->bounds().Intersects(box)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

}  // namespace engine
