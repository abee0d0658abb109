#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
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

// Each side sees the other's layer.
bool SeeEachOther(const Collider& a, const Collider& b) {
  const unsigned la = static_cast<unsigned>(a.gameObject().layer) & 31u;
  const unsigned lb = static_cast<unsigned>(b.gameObject().layer) & 31u;
  return ((a.collisionMask >> lb) & 1u) != 0 && ((b.collisionMask >> la) & 1u) != 0;
}

bool InLayers(const Collider& c, std::uint32_t layerMask) {
  return ((layerMask >> (static_cast<unsigned>(c.gameObject().layer) & 31u)) & 1u) != 0;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    c->transform().RemoveWatcher(*c);
    c->world_ = nullptr;
    c->staticSlot_ = -1;
    c->onBody_ = false;
    c->queued_ = false;
  }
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
  c.ResolveBody();
  c.transform().AddWatcher(c);
  Queue(c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  Detach(c);
  if (!shuttingDown_) triggers_.EndPairsOf(c);
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.world_ != this) return;
  Detach(c);
  triggers_.DropPairsOf(c);
}

void PhysicsWorld::Detach(Collider& c) {
  RemoveAt(colliders_, c.worldIndex_);
  c.transform().RemoveWatcher(c);
  if (c.queued_) {
    std::erase(queue_, &c);
    c.queued_ = false;
  }
  RemoveStatic(c);
  RemoveMover(c);
  c.world_ = nullptr;
}

void PhysicsWorld::Queue(Collider& c) {
  if (c.queued_ || c.world_ != this) return;
  c.queued_ = true;
  queue_.push_back(&c);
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

void PhysicsWorld::AddStatic(Collider& c) {
  int slot = 0;
  if (freeStatics_.empty()) {
    slot = static_cast<int>(statics_.size());
    statics_.emplace_back();
  } else {
    slot = freeStatics_.back();
    freeStatics_.pop_back();
  }
  Static& s = statics_[static_cast<std::size_t>(slot)];
  s.collider = &c;
  s.bounds = c.bounds();
  s.id = c.GetInstanceID();
  s.trigger = c.isTrigger;
  s.proxy = TreeOf(s).Insert(s.bounds, slot);
  TreeChanged(s);
  c.staticSlot_ = slot;
}

void PhysicsWorld::RemoveStatic(Collider& c) {
  if (c.staticSlot_ < 0) return;
  Static& s = statics_[static_cast<std::size_t>(c.staticSlot_)];
  TreeOf(s).Remove(s.proxy);
  TreeChanged(s);
  s = Static{};
  freeStatics_.push_back(c.staticSlot_);
  c.staticSlot_ = -1;
}

// Kept in instance id order, so the boxes a sweep sees do not depend on the
// order colliders came and went.
void PhysicsWorld::AddMover(Collider& c) {
  if (c.onBody_) return;
  const auto at = std::lower_bound(movers_.begin(), movers_.end(), c.GetInstanceID(),
                                   [](const Collider* m, std::uint64_t id) { return m->GetInstanceID() < id; });
  movers_.insert(at, &c);
  c.onBody_ = true;
}

void PhysicsWorld::RemoveMover(Collider& c) {
  if (!c.onBody_) return;
  std::erase(movers_, &c);
  c.onBody_ = false;
}

// What changed since the last look: a collider on a registered body moves
// with it; any other is static, and its box is taken again now.
void PhysicsWorld::SyncQueued() {
  Transform::BeginChangeEpoch();
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Collider& c = *queue_[i];
    c.queued_ = false;
    const Rigidbody* body = c.body_.get();
    if (body && body->world_ == this) {
      RemoveStatic(c);
      AddMover(c);
      continue;
    }
    RemoveMover(c);
    if (c.staticSlot_ < 0) {
      AddStatic(c);
      continue;
    }
    Static& s = statics_[static_cast<std::size_t>(c.staticSlot_)];
    s.bounds = c.bounds();
    if (s.trigger != c.isTrigger) {
      TreeOf(s).Remove(s.proxy);
      TreeChanged(s);
      s.trigger = c.isTrigger;
      s.proxy = TreeOf(s).Insert(s.bounds, c.staticSlot_);
      TreeChanged(s);
    } else if (TreeOf(s).Move(s.proxy, s.bounds)) {
      TreeChanged(s);
    }
  }
  queue_.clear();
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
//   2. statics that were told of a change take their box again; each
//      collider on a body takes its box, after the turns.
//   3. dynamic bodies move by velocity * dt through the static solid
//      colliders near their path, stopping at them (StaticSweep).
//   4. trigger pairs: a trigger and another collider, at least one of them on
//      a body and not both on the same one, that see each other's layer, and
//      whose boxes overlap at the end of the step or crossed each other
//      during its motion (so a fast body cannot skip a thin zone). Only the
//      statics the tree finds near a moving collider are looked at.
//   5. the pairs become Enter/Stay/Exit events, delivered now that the step
//      is done, in the order of TriggerTracker. User code runs only here.
void PhysicsWorld::FixedStep() {
  if (shuttingDown_) return;
  ScanOnce();
  Engine* e = Engine::Current();
  const float dt = static_cast<float>(e ? e->time.fixedDeltaTime : 0.02);
  IntegrateBodies(dt);
  SyncQueued();
  CollectMovers();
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

const std::vector<int>& PhysicsWorld::Near(const AabbTree& tree, std::uint32_t stamp, const Bounds& reach,
                                           NearStatics& near) {
  if (near.treeStamp == stamp && near.box.ContainsBounds(reach)) return near.slots;
  near.box = reach;
  near.box.Expand(2.f * NearStatics::kMargin);
  near.treeStamp = stamp;
  near.slots.clear();
  if (near.slots.capacity() == 0) near.slots.reserve(16);
  tree.Query(near.box, [&](int slot) { near.slots.push_back(slot); });
  std::sort(near.slots.begin(), near.slots.end(), [&](int a, int b) {
    return statics_[static_cast<std::size_t>(a)].id < statics_[static_cast<std::size_t>(b)].id;
  });
  return near.slots;
}

void PhysicsWorld::CollectMovers() {
  entries_.clear();
  for (Collider* c : movers_) {
    const Rigidbody* rb = c->body_.get();
    if (!rb || rb->world_ != this) continue;  // left its body this step: a static from the next sync
    const Bounds box = c->bounds();
    entries_.push_back(MoverEntry{c, static_cast<int>(rb->worldIndex_), c->isTrigger, c->GetInstanceID(), box,
                                  glm::vec3(0.f), box});
  }
  // Group the colliders of each body (a counting sort by body index, which
  // keeps their order by instance id).
  bodyEntryStart_.assign(bodies_.size() + 1, 0);
  for (const MoverEntry& m : entries_) ++bodyEntryStart_[static_cast<std::size_t>(m.body) + 1];
  for (std::size_t k = 1; k < bodyEntryStart_.size(); ++k) bodyEntryStart_[k] += bodyEntryStart_[k - 1];
  bodyEntries_.resize(entries_.size());
  groupFill_.assign(bodyEntryStart_.begin(), bodyEntryStart_.end() - 1);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    bodyEntries_[groupFill_[static_cast<std::size_t>(entries_[i].body)]++] = i;
}

void PhysicsWorld::MoveBodies(float dt) {
  for (std::size_t k = 0; k < bodies_.size(); ++k) {
    Rigidbody& b = *bodies_[k];
    if (b.isKinematic) continue;
    const std::size_t first = bodyEntryStart_[k];
    const std::size_t last = bodyEntryStart_[k + 1];
    boxes_.clear();
    for (std::size_t i = first; i < last; ++i)
      if (const MoverEntry& e = entries_[bodyEntries_[i]]; !e.trigger) boxes_.push_back(e.bounds);
    const glm::vec3 motion = b.velocity * dt;
    b.contactNormal_ = glm::vec3(0.f);
    b.contactCollider_ = nullptr;
    if (boxes_.empty() && glm::dot(motion, motion) == 0.f) continue;

    // The static solids near the path, by instance id.
    nearBoxes_.clear();
    nearSlots_.clear();
    if (!boxes_.empty()) {
      const Bounds reach = StaticSweep::Reach(boxes_, motion);
      for (int slot : Near(solids_, solidsStamp_, reach, b.nearSolids_))
        if (const Bounds& box = statics_[static_cast<std::size_t>(slot)].bounds; box.Intersects(reach)) {
          nearBoxes_.push_back(box);
          nearSlots_.push_back(slot);
        }
    }

    const glm::bvec3 frozen{HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionX),
                            HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionY),
                            HasConstraint(b.constraints, RigidbodyConstraints::FreezePositionZ)};
    const StaticSweep::Result moved = StaticSweep::Move(boxes_, nearBoxes_, motion, b.velocity, frozen);
    b.velocity = moved.velocity;
    b.contactNormal_ = moved.contact;
    if (moved.contactIndex >= 0)
      b.contactCollider_ = statics_[static_cast<std::size_t>(nearSlots_[static_cast<std::size_t>(moved.contactIndex)])].collider;
    if (moved.offset == glm::vec3(0.f)) continue;
    Transform& t = b.transform();
    t.SetPosition(t.position() + moved.offset);
    for (std::size_t i = first; i < last; ++i) {
      MoverEntry& e = entries_[bodyEntries_[i]];
      const Bounds start = e.bounds;
      e.bounds = start.Translated(moved.offset);
      e.motion = moved.offset;
      e.reach = start;
      e.reach.Encapsulate(e.bounds);
    }
  }
}

// A trigger pairs with static solids and triggers, a solid only with static triggers.
void PhysicsWorld::AddPairsWithStatics(const MoverEntry& m) {
  auto pair = [&](int slot) {
    const Static& s = statics_[static_cast<std::size_t>(slot)];
    if (!m.reach.Intersects(s.bounds)) return;
    if (!Touched(m.bounds, m.motion, m.reach, s.bounds, glm::vec3(0.f), s.bounds)) return;
    if (!SeeEachOther(*m.collider, *s.collider)) return;
    const bool moverIsTrigger = m.trigger && (!s.trigger || m.id < s.id);
    Collider* trigger = moverIsTrigger ? m.collider : s.collider;
    Collider* other = moverIsTrigger ? s.collider : m.collider;
    pairs_.push_back(TriggerPair{trigger, other, std::min(m.id, s.id), std::max(m.id, s.id)});
  };
  for (int slot : Near(zones_, zonesStamp_, m.reach, m.collider->nearZones_)) pair(slot);
  if (m.trigger)
    for (int slot : Near(solids_, solidsStamp_, m.reach, m.collider->nearSolids_)) pair(slot);
}

// Pairs of a moving collider with the statics the tree finds around its
// reach, and with the colliders of other bodies when one of the two is a
// trigger. The pairs found do not depend on the order they are found in (the
// tracker sorts them by key).
void PhysicsWorld::FindTriggerPairs() {
  pairs_.clear();
  for (const MoverEntry& m : entries_) AddPairsWithStatics(m);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const MoverEntry& a = entries_[i];
    if (!a.trigger) continue;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      const MoverEntry& b = entries_[j];
      if (a.body == b.body || (b.trigger && j < i)) continue;
      if (!Touched(a.bounds, a.motion, a.reach, b.bounds, b.motion, b.reach)) continue;
      if (!SeeEachOther(*a.collider, *b.collider)) continue;
      const bool aIsTrigger = !b.trigger || a.id < b.id;
      const MoverEntry& trigger = aIsTrigger ? a : b;
      const MoverEntry& other = aIsTrigger ? b : a;
      pairs_.push_back(TriggerPair{trigger.collider, other.collider, std::min(a.id, b.id), std::max(a.id, b.id)});
    }
  }
  triggers_.Update(pairs_);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) {
  ScanOnce();
  SyncQueued();
  const float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance >= 0.f)) return false;
  const glm::vec3 dir = direction / length;
  bool found = false;
  float best = maxDistance;
  auto consider = [&](Collider* c, const Bounds& box) {
    if (c->isTrigger && !hitTriggers) return;
    if (!InLayers(*c, layerMask)) return;
    float distance = 0.f;
    glm::vec3 normal{0.f};
    if (!box.IntersectRay(origin, dir, distance, normal) || distance > best) return;
    if (found && distance == best && c->GetInstanceID() > hit.collider->GetInstanceID()) return;
    found = true;
    best = distance;
    hit = RaycastHit{c, origin + dir * distance, normal, distance};
  };
  auto visit = [&](int slot) {
    const Static& s = statics_[static_cast<std::size_t>(slot)];
    consider(s.collider, s.bounds);
    return best;
  };
  solids_.QueryRay(origin, dir, best, visit);
  if (hitTriggers) zones_.QueryRay(origin, dir, best, visit);
  for (Collider* c : movers_) consider(c, c->bounds());
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Bounds& box, std::uint32_t layerMask, bool hitTriggers) {
  ScanOnce();
  SyncQueued();
  std::vector<Collider*> out;
  auto consider = [&](Collider* c, const Bounds& b) {
    if (c->isTrigger && !hitTriggers) return;
    if (!InLayers(*c, layerMask)) return;
    if (b.Intersects(box)) out.push_back(c);
  };
  auto visit = [&](int slot) {
    const Static& s = statics_[static_cast<std::size_t>(slot)];
    consider(s.collider, s.bounds);
  };
  solids_.Query(box, visit);
  if (hitTriggers) zones_.Query(box, visit);
  for (Collider* c : movers_) consider(c, c->bounds());
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

}  // namespace engine
