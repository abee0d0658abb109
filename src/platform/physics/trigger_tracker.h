#pragma once

#include "platform/core/object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;

enum class TriggerPhase { Enter, Stay, Exit };

// Two colliders that overlap in a step: a trigger and the collider it
// overlaps. When both are triggers, `trigger` is the one with the lower id.
struct TriggerPair {
  Collider* trigger = nullptr;
  Collider* other = nullptr;
  std::uint64_t lo = 0;  // the two instance ids, lower first: the sort key
  std::uint64_t hi = 0;
};

// Turns the overlapping pairs of each step into Enter/Stay/Exit events and
// delivers them after the step, never in the middle of it.
//
// Order: one event per pair and step, sorted by (lower id, higher id). An
// event goes to every component of the trigger's object, then of the
// trigger's rigid body's object, then of the other collider's object, then of
// its body's object (each object once); each callee receives the collider of
// the other side. A Stay goes only to components with an OnTriggerStay of
// their own (see Component::handlesTriggerStay), and is not even queued when
// no such component is on either side.
//
// A collider leaving the world (disabled, deactivated, destroyed) ends its
// pairs at that moment with an Exit. While a batch is being delivered, that
// Exit joins the batch, and the pair's Stay still waiting in the batch is
// dropped (an Enter still waiting is dropped with its Exit: the pair never
// began for anyone). A collider that is being destroyed will be gone by the
// end of the batch, so its Exits go out at once. Events are not delivered to
// an object that is destroyed or being destroyed, nor with a collider that is
// gone.
class TriggerTracker {
 public:
  // Takes this step's pairs, sorts them by key, and queues an Enter for each new
  // pair, a Stay for each lasting one and an Exit for each pair that ended.
  void Update(std::vector<TriggerPair>& current);
  // Delivers the queued events in order, with those queued while it runs.
  void Deliver();
  // The collider has left the world: its pairs end with an Exit.
  void EndPairsOf(const Collider& collider);
  // The collider is being freed without leaving the world first: its pairs
  // are dropped without events.
  void DropPairsOf(const Collider& collider);
  // Everything forgotten, nothing delivered (shutdown).
  void Clear();

  std::size_t pairCount() const { return pairs_.size(); }
  const std::vector<TriggerPair>& pairs() const { return pairs_; }

 private:
  struct Event {
    TriggerPhase phase;
    Ref<Collider> trigger;
    Ref<Collider> other;
    std::uint64_t lo;
    std::uint64_t hi;
    bool dropped = false;
  };
  static Event MakeEvent(TriggerPhase phase, const TriggerPair& pair);
  // Drops the waiting events of the pair; true when one was its Enter.
  bool DropWaiting(const TriggerPair& pair);
  void Send(const Event& event);
  void SendToObject(const Ref<GameObject>& target, TriggerPhase phase, const Ref<Collider>& other);

  std::vector<TriggerPair> pairs_;
  std::vector<TriggerPair> previous_;
  std::vector<Event> queue_;
  std::size_t cursor_ = 0;
  bool delivering_ = false;
  // Snapshots of the components being called, used as a stack: a callee may
  // cause a nested delivery, which pushes its own snapshot above this one.
  std::vector<Ref<Component>> callees_;
};

}  // namespace engine
