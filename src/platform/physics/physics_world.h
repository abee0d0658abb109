#pragma once

#include "platform/core/subsystem.h"
#include "platform/physics/aabb_tree.h"
#include "platform/physics/bounds.h"
#include "platform/physics/near_statics.h"
#include "platform/physics/physics.h"
#include "platform/physics/static_sweep.h"
#include "platform/physics/trigger_tracker.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// The physics of one engine: add it with engine.AddSubsystem<PhysicsWorld>().
// Colliders and bodies register themselves while they are enabled on active
// objects; a world added after objects exist finds them with one scan at its
// first step or query. Each fixed step moves the bodies, stops them at static
// solid colliders and reports trigger overlaps (see FixedStep).
//
// A step costs what moves, not what exists. A static collider's box is kept
// in a bounding-volume tree and taken again only when the collider is told
// that its transform, an ancestor's or its shape changed; the colliders on
// bodies are grouped by body, and each body asks the tree for the statics
// near its path. A collider knows its body from when it was enabled or moved
// to another parent, never by searching during the step.
class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, or null.
  static PhysicsWorld* Current();

  glm::vec3 gravity{0.f, -9.81f, 0.f};  // for bodies with useGravity
  // A body left to itself (no force this step, no gravity) slower than this
  // comes to rest, as the mobile engines put slow bodies to sleep.
  float restSpeed = 0.05f;         // m/s
  float restAngularSpeed = 0.05f;  // rad/s

  void FixedStep() override;
  void Shutdown() override;

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               std::uint32_t layerMask, bool hitTriggers);
  std::vector<Collider*> OverlapBox(const Bounds& box, std::uint32_t layerMask, bool hitTriggers);

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  // Pairs overlapping at the last step (after the exits since).
  std::size_t triggerPairCount() const { return triggers_.pairCount(); }
  // Colliders kept in the static tree, as of the last step or query.
  std::size_t staticCount() const { return static_cast<std::size_t>(solids_.size() + zones_.size()); }

 private:
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Forget(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The collider's kind or box may have changed: looked at before the next step or query.
  void Queue(Collider& collider);
  template <class T>
  static void RemoveAt(std::vector<T*>& list, std::size_t index);

  void ScanOnce();
  void Detach(Collider& collider);
  void AddStatic(Collider& collider);
  void RemoveStatic(Collider& collider);
  void AddMover(Collider& collider);
  void RemoveMover(Collider& collider);

  // A collider on a body as one step sees it.
  struct MoverEntry {
    Collider* collider;
    int body;  // index into the world's bodies
    bool trigger;
    std::uint64_t id;
    Bounds bounds;     // at the end of the step's motion
    glm::vec3 motion;  // how far its body moved this step
    Bounds reach;      // around the box at the start and at the end of the step
  };

  // The stages of FixedStep.
  void IntegrateBodies(float dt);
  void SyncQueued();
  void CollectMovers();
  void MoveBodies(float dt);
  void FindTriggerPairs();
  void AddPairsWithStatics(const MoverEntry& mover);

  // A static collider as the tree holds it.
  struct Static {
    Collider* collider = nullptr;  // null: a free slot
    Bounds bounds;
    std::uint64_t id = 0;
    int proxy = AabbTree::kNull;
    bool trigger = false;
  };

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  AabbTree& TreeOf(const Static& s) { return s.trigger ? zones_ : solids_; }
  void TreeChanged(const Static& s) { ++(s.trigger ? zonesStamp_ : solidsStamp_); }
  // The statics of a tree around reach, from what was found last time when it still holds.
  const std::vector<int>& Near(const AabbTree& tree, std::uint32_t stamp, const Bounds& reach, NearStatics& near);

  std::vector<Static> statics_;
  std::vector<int> freeStatics_;
  AabbTree solids_;  // the static solid colliders
  AabbTree zones_;   // the static triggers
  // Move on whenever a tree's leaves change, so what was found in it is asked again.
  std::uint32_t solidsStamp_ = 1;
  std::uint32_t zonesStamp_ = 1;
  std::vector<Collider*> movers_;  // colliders on registered bodies, by instance id
  std::vector<Collider*> queue_;   // waiting for SyncQueued
  TriggerTracker triggers_;
  bool scanned_ = false;
  bool shuttingDown_ = false;

  // Scratch of one step, kept so a steady step does not allocate.
  std::vector<MoverEntry> entries_;
  std::vector<std::size_t> bodyEntries_;     // entry indices, grouped by body
  std::vector<std::size_t> bodyEntryStart_;  // where each body's group starts
  std::vector<std::size_t> groupFill_;
  std::vector<Bounds> boxes_;
  std::vector<Bounds> nearBoxes_;
  std::vector<int> nearSlots_;  // the static slot of each near box
  std::vector<TriggerPair> pairs_;
};

}  // namespace engine
