#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Later wakes sink: std::push_heap keeps the greatest on top.
bool WakesLater(double at, std::uint64_t n, double otherAt, std::uint64_t otherN) {
  return at != otherAt ? at > otherAt : n > otherN;
}
}  // namespace

void RoutineScheduler::WakeQueue::Push(const Wake& wake) {
  heap.push_back(wake);
  std::push_heap(heap.begin(), heap.end(),
                 [](const Wake& a, const Wake& b) { return WakesLater(a.at, a.waitNumber, b.at, b.waitNumber); });
}

RoutineScheduler::Wake RoutineScheduler::WakeQueue::Pop() {
  std::pop_heap(heap.begin(), heap.end(),
                [](const Wake& a, const Wake& b) { return WakesLater(a.at, a.waitNumber, b.at, b.waitNumber); });
  const Wake top = heap.back();
  heap.pop_back();
  return top;
}

RoutineScheduler::RoutineScheduler(const TimeState& clock) : clock_(clock) {
  // Room for a busy frame up front, so a steady frame never grows them.
  due_.reserve(256);
  heldBack_.reserve(64);
  polling_.reserve(256);
  until_.reserve(256);
  endOfFrame_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, GameObject* ownerObject) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<RoutineSlot>());
    slots_.back()->index = index;
    slots_.back()->scheduler = this;
  }
  RoutineSlot& slot = *slots_[index];
  slot.root = routine.Release();
  slot.leaf = slot.root;
  slot.owner = owner;
  slot.ownerObject = ownerObject;
  slot.wait = WaitKind::None;
  slot.waitNumber = 0;
  slot.used = true;
  slot.finished = false;
  slot.stopRequested = false;
  slot.root.promise().slot = &slot;
  ++live_;
  const RoutineHandle handle{index, slot.generation};
  Resume(slot);  // runs until its first wait, like a call
  return handle;
}

void RoutineScheduler::Arm(RoutineSlot& slot, WaitAwaiter& wait) {
  slot.wait = wait.kind;
  slot.predicate = std::move(wait.predicate);
  slot.waitFrame = clock_.frameCount;
  slot.waitNumber = ++lastWaitNumber_;
  // A wait of NaN seconds never ends; as infinity it keeps the heap ordered.
  const double seconds = std::isnan(wait.seconds) ? std::numeric_limits<double>::infinity() : wait.seconds;
  Wake wake{0.0, slot.waitNumber, slot.index};
  WakeQueue* queue = nullptr;
  switch (wait.kind) {
    case WaitKind::GameTime:
      wake.at = clock_.time + seconds;
      queue = &gameTime_;
      break;
    case WaitKind::RealTime:
      wake.at = clock_.realtimeSinceStartup + seconds;
      queue = &realTime_;
      break;
    case WaitKind::Frames:
      wake.at = static_cast<double>(slot.waitFrame) + seconds;
      queue = &frames_;
      break;
    case WaitKind::Until: until_.push_back({slot.index, slot.waitNumber}); break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back({slot.index, slot.waitNumber}); break;
    case WaitKind::None: break;
  }
  if (!queue) return;
  queue->Push(wake);
  if (queue->heap.size() > 2 * live_ + 64) DropLeftovers(*queue);
}

void RoutineScheduler::DropLeftovers(WakeQueue& queue) {
  std::erase_if(queue.heap, [this](const Wake& w) { return !Current(w.slot, w.waitNumber); });
  std::make_heap(queue.heap.begin(), queue.heap.end(),
                 [](const Wake& a, const Wake& b) { return WakesLater(a.at, a.waitNumber, b.at, b.waitNumber); });
}

bool RoutineScheduler::Current(std::uint32_t slot, std::uint64_t waitNumber) const {
  const RoutineSlot& s = *slots_[slot];
  return s.used && s.waitNumber == waitNumber;
}

bool RoutineScheduler::Ready(std::uint32_t slot, std::uint64_t waitNumber) const {
  const RoutineSlot& s = *slots_[slot];
  return Current(slot, waitNumber) && !s.running && !s.stopRequested;
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
  slot.wait = WaitKind::None;
  slot.waitNumber = 0;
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
  slot.used = false;
  slot.root = nullptr;
  slot.leaf = nullptr;
  slot.predicate = nullptr;
  slot.owner = nullptr;
  slot.ownerObject = nullptr;
  slot.wait = WaitKind::None;
  slot.waitNumber = 0;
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

// Moves the waits of the queue that are over into due_. Every wait lasts at
// least one frame: one begun in this frame goes back into the queue.
void RoutineScheduler::TakeDue(WakeQueue& queue, double now) {
  heldBack_.clear();
  while (!queue.Empty() && now >= queue.Top().at - 1e-9) {
    const Wake wake = queue.Pop();
    if (!Current(wake.slot, wake.waitNumber)) continue;
    if (slots_[wake.slot]->waitFrame >= clock_.frameCount)
      heldBack_.push_back(wake);
    else
      due_.push_back({wake.slot, wake.waitNumber});
  }
  for (const Wake& wake : heldBack_) queue.Push(wake);
}

void RoutineScheduler::ResumeWaiting() {
  due_.clear();
  TakeDue(gameTime_, clock_.time);
  TakeDue(realTime_, clock_.realtimeSinceStartup);
  TakeDue(frames_, static_cast<double>(clock_.frameCount));
  // Conditions begun before this frame are checked at their turn below; the
  // rest, and those still false, go back to until_ (which also takes the
  // conditions routines begin during this pass).
  polling_.clear();
  polling_.swap(until_);
  for (const Pending& p : polling_) {
    if (!Current(p.slot, p.waitNumber)) continue;
    if (slots_[p.slot]->waitFrame < clock_.frameCount)
      due_.push_back(p);
    else
      until_.push_back(p);
  }
  if (due_.empty()) return;
  std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) { return a.slot < b.slot; });
  for (const Pending& p : due_) {
    if (!Ready(p.slot, p.waitNumber)) continue;  // stopped by a routine resumed before it
    RoutineSlot& slot = *slots_[p.slot];
    if (slot.wait == WaitKind::Until && slot.predicate && !slot.predicate()) {
      until_.push_back(p);
      continue;
    }
    if (!Ready(p.slot, p.waitNumber)) continue;  // its own condition stopped it
    Resume(slot);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  // A wait begun during this pass lands in the fresh endOfFrame_, for the next frame's pass.
  polling_.clear();
  polling_.swap(endOfFrame_);
  if (polling_.empty()) return;
  std::sort(polling_.begin(), polling_.end(), [](const Pending& a, const Pending& b) { return a.slot < b.slot; });
  for (const Pending& p : polling_)
    if (Ready(p.slot, p.waitNumber)) Resume(*slots_[p.slot]);
}

void RoutineScheduler::DestroyAll() {
  for (auto& s : slots_)
    if (s->used) {
      s->running = false;
      Release(*s);
    }
  gameTime_.heap.clear();
  realTime_.heap.clear();
  frames_.heap.clear();
  until_.clear();
  endOfFrame_.clear();
}

}  // namespace engine
