/*
 * Runs routines in reusable slots. Start fills a slot and runs the routine to its first wait, and
 * the two resume passes continue those whose wait is over. Finished and stopped routines end in
 * Release, which frees the slot and raises its generation so that old handles stop matching. A
 * stop that arrives while the routine is executing is only noted, and carried out once it
 * suspends.
 */
#include "platform/core/routine_scheduler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, GameObject* ownerObject) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    // Each slot has its own allocation, so the pointer kept in the promise stays valid when the
    // vector grows.
    slots_.push_back(std::make_unique<RoutineSlot>());
    slots_.back()->index = index;
  }
  RoutineSlot& slot = *slots_[index];
  slot.root = routine.Release();
  slot.leaf = slot.root;
  slot.owner = owner;
  slot.ownerObject = ownerObject;
  slot.wait = WaitKind::None;
  slot.used = true;
  slot.finished = false;
  slot.stopRequested = false;
  slot.root.promise().slot = &slot;
  ++live_;
  // Taken before Resume, because a routine that ends without waiting is released there and the
  // handle must then be stale.
  const RoutineHandle handle{index, slot.generation};
  Resume(slot);  // runs until its first wait, like a call
  return handle;
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
  // Cleared before resuming, since the routine's next wait fills these fields while it runs.
  slot.wait = WaitKind::None;
  slot.predicate = nullptr;
  slot.running = true;
  slot.leaf.resume();
  slot.running = false;
  if (slot.finished || slot.stopRequested) Release(slot);
}

void RoutineScheduler::Release(RoutineSlot& slot) {
  if (!slot.used) return;
  if (slot.running) {  // never destroy a frame that is executing; finish after it suspends
    slot.stopRequested = true;
    return;
  }
  Routine::Handle root = slot.root;
  // The slot is emptied before the frame is destroyed, so a destructor in the frame that stops its
  // own handle finds nothing to release.
  slot.used = false;
  slot.root = nullptr;
  slot.leaf = nullptr;
  slot.predicate = nullptr;
  slot.owner = nullptr;
  slot.ownerObject = nullptr;
  ++slot.generation;
  --live_;
  free_.push_back(slot.index);
  if (root) root.destroy();  // destroys nested child routines with it
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle.Valid() || handle.index >= slots_.size()) return;
  RoutineSlot& slot = *slots_[handle.index];
  // The handle {3, 0} does nothing once slot 3 has moved on to generation 1.
  if (slot.used && slot.generation == handle.generation) Release(slot);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.Valid() || handle.index >= slots_.size()) return false;
  const RoutineSlot& slot = *slots_[handle.index];
  return slot.used && slot.generation == handle.generation && !slot.stopRequested;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (!owner) return;
  for (auto& s : slots_)
    if (s->used && s->owner == owner) Release(*s);
}

void RoutineScheduler::StopAllOfObject(const GameObject* object) {
  if (!object) return;
  for (auto& s : slots_)
    if (s->used && s->ownerObject == object) Release(*s);
}

bool RoutineScheduler::Due(const RoutineSlot& slot) const {
  const Engine* e = Engine::Current();
  if (!e || !slot.used || slot.running || slot.stopRequested) return false;
  if (e->time.frameCount <= slot.waitFrame) return false;  // every wait lasts at least one frame
  switch (slot.wait) {
    // The margin absorbs rounding in the clock: a target of 12 is met at 11.9999999995.
    case WaitKind::GameTime: return e->time.time >= slot.until - 1e-9;
    case WaitKind::RealTime: return e->time.realtimeSinceStartup >= slot.until - 1e-9;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !slot.predicate || slot.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeWaiting() {
  // Fixed up front, so slots appended by routines during the pass are not visited in it.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
    RoutineSlot& slot = *slots_[i];
    if (Due(slot)) Resume(slot);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndPhase_ = true;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
    RoutineSlot& slot = *slots_[i];
    // A wait begun during this pass belongs to the next frame's pass.
    if (slot.used && !slot.running && !slot.stopRequested && slot.wait == WaitKind::EndOfFrame &&
        slot.endPass <= endPass_)
      Resume(slot);
  }
  inEndPhase_ = false;
  // From here on, waits marked for the following pass can be resumed.
  ++endPass_;
}

void RoutineScheduler::DestroyAll() {
  for (auto& s : slots_)
    if (s->used) {
      s->running = false;
      Release(*s);
    }
}

}  // namespace engine
