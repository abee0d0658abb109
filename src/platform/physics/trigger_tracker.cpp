/*
 * Turns the overlapping pairs of each step into enter, stay and exit calls on the components of
 * both sides. Update compares the new pairs with the last ones and queues events, and Deliver
 * sends them in order. Callees may end pairs or destroy objects meanwhile, so events hold Refs
 * that are looked up again before use, and pairs ended during delivery cancel their waiting
 * events.
 */
#include "platform/physics/trigger_tracker.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Update's merge relies on both lists having this order: lo first, then hi, so (1, 9) comes before
// (2, 3).
bool KeyLess(const TriggerPair& a, const TriggerPair& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }

bool Involves(const TriggerPair& p, const Collider& c) { return p.trigger == &c || p.other == &c; }

// Destroyed at the end of this frame, in the middle of being destroyed, or in
// a scene being unloaded.
bool IsGoingAway(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->IsPendingDestroy()) return true;
  const Scene* scene = object.scene();
  return scene && !scene->isLoaded();
}

bool IsGoingAway(const Collider& c) { return c.IsPendingDestroy() || IsGoingAway(c.gameObject()); }

bool HandlesStay(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->handlesTriggerStay()) return true;
  return false;
}

// Some component on either side (its object or its body's) has a stay of its own.
bool WantsStay(const TriggerPair& p) {
  for (const Collider* c : {p.trigger, p.other}) {
    if (HandlesStay(c->gameObject())) return true;
    if (const Rigidbody* body = c->attachedRigidbody(); body && HandlesStay(body->gameObject())) return true;
  }
  return false;
}

void Call(Component& c, TriggerPhase phase, Collider& other) {
  switch (phase) {
    case TriggerPhase::Enter: c.OnTriggerEnter(other); break;
    case TriggerPhase::Stay: c.OnTriggerStay(other); break;
    case TriggerPhase::Exit: c.OnTriggerExit(other); break;
  }
}

}  // namespace

TriggerTracker::Event TriggerTracker::MakeEvent(TriggerPhase phase, const TriggerPair& pair) {
  return Event{phase, Ref<Collider>(pair.trigger), Ref<Collider>(pair.other), pair.lo, pair.hi};
}

// Walks both sorted lists side by side: with A, B before and B, C now, A exits, B stays and C
// enters. A pair must appear only once in current, as a second copy would find no partner and
// enter again. The swaps hand the caller back an empty vector that keeps its storage.
void TriggerTracker::Update(std::vector<TriggerPair>& current) {
  std::sort(current.begin(), current.end(), KeyLess);
  previous_.swap(pairs_);
  pairs_.swap(current);
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < previous_.size() && KeyLess(previous_[i], pairs_[j]))) {
      queue_.push_back(MakeEvent(TriggerPhase::Exit, previous_[i++]));
    } else if (i == previous_.size() || KeyLess(pairs_[j], previous_[i])) {
      queue_.push_back(MakeEvent(TriggerPhase::Enter, pairs_[j++]));
    } else {
      if (WantsStay(pairs_[j])) queue_.push_back(MakeEvent(TriggerPhase::Stay, pairs_[j]));
      ++j;
      ++i;
    }
  }
  previous_.clear();
}

void TriggerTracker::Deliver() {
  delivering_ = true;
  // The size is read again each round, so exits queued by a callee still go out in this call.
  for (cursor_ = 0; cursor_ < queue_.size(); ++cursor_) {
    if (queue_[cursor_].dropped) continue;
    const Event event = queue_[cursor_];  // a copy: sending may grow the queue
    Send(event);
  }
  queue_.clear();
  cursor_ = 0;
  delivering_ = false;
}

// Looks only past the cursor, because the event at it is already being sent. Events are marked,
// not erased, so the cursor stays valid. True means an enter was cancelled: nobody heard of the
// pair, so no exit is owed.
bool TriggerTracker::DropWaiting(const TriggerPair& pair) {
  bool enterWaiting = false;
  for (std::size_t k = cursor_ + 1; k < queue_.size(); ++k) {
    Event& e = queue_[k];
    if (e.dropped || e.lo != pair.lo || e.hi != pair.hi) continue;
    e.dropped = true;
    enterWaiting |= e.phase == TriggerPhase::Enter;
  }
  return enterWaiting;
}

void TriggerTracker::EndPairsOf(const Collider& collider) {
  std::vector<TriggerPair> ended;
  for (const TriggerPair& p : pairs_)
    if (Involves(p, collider)) ended.push_back(p);
  if (ended.empty()) return;
  // Removed before anything is sent, so a callee ending the same collider again finds no pairs,
  // and the next Update makes no second exit.
  std::erase_if(pairs_, [&](const TriggerPair& p) { return Involves(p, collider); });
  // A collider going away cannot wait its turn: Send skips an event once either side is gone.
  const bool atOnce = !delivering_ || IsGoingAway(collider);
  for (const TriggerPair& p : ended) {
    if (delivering_ && DropWaiting(p)) continue;
    Event exit = MakeEvent(TriggerPhase::Exit, p);
    if (atOnce)
      Send(exit);
    else
      queue_.push_back(std::move(exit));
  }
}

// Ends the pairs without an exit; if they still overlap at the next Update, they enter again.
void TriggerTracker::DropPairsOf(const Collider& collider) {
  std::erase_if(pairs_, [&](const TriggerPair& p) { return Involves(p, collider); });
}

void TriggerTracker::Clear() {
  pairs_.clear();
  previous_.clear();
  queue_.clear();
  cursor_ = 0;
}

// Every component of the object, in order, from a snapshot: a callee may add
// or destroy components, deactivate or destroy objects.
void TriggerTracker::SendToObject(const Ref<GameObject>& target, TriggerPhase phase, const Ref<Collider>& other) {
  GameObject* object = target.get();
  if (!object || IsGoingAway(*object)) return;
  // callees_ works as a stack, because a callee can cause another Send. If this call holds slots 0
  // to 2, a nested one starts at 3 and trims back to 3 when done. Slots are reached by index since
  // growth may move them.
  const std::size_t first = callees_.size();
  for (const auto& c : object->components())
    if (phase != TriggerPhase::Stay || c->handlesTriggerStay()) callees_.emplace_back(c.get());
  const std::size_t last = callees_.size();
  for (std::size_t i = first; i < last; ++i) {
    object = target.get();
    if (!object || IsGoingAway(*object)) break;
    Collider* arg = other.get();
    if (!arg) break;
    Component* callee = callees_[i].get();
    if (!callee || callee->IsPendingDestroy()) continue;
    Call(*callee, phase, *arg);
  }
  callees_.resize(first);
}

void TriggerTracker::Send(const Event& event) {
  Collider* trigger = event.trigger.get();
  Collider* other = event.other.get();
  if (!trigger || !other) return;
  // Each side's object, then its body's object when that is another one.
  Ref<GameObject> targets[4];
  const Ref<Collider>* args[4] = {};
  int count = 0;
  auto add = [&](GameObject* object, const Ref<Collider>& arg) {
    // An object reached twice, such as a body carrying its own collider, is told once, with the
    // argument it was first added with.
    for (int k = 0; k < count; ++k)
      if (targets[k].get() == object) return;
    targets[count] = Ref<GameObject>(object);
    args[count++] = &arg;
  };
  add(&trigger->gameObject(), event.other);
  if (Rigidbody* body = trigger->attachedRigidbody()) add(&body->gameObject(), event.other);
  add(&other->gameObject(), event.trigger);
  if (Rigidbody* body = other->attachedRigidbody()) add(&body->gameObject(), event.trigger);
  // The targets are settled before the first call, so a callee that changes a collider's body does
  // not change who is told.
  for (int k = 0; k < count; ++k) SendToObject(targets[k], event.phase, *args[k]);
}

}  // namespace engine
