#pragma once

// The routine scheduler keeps each waiting routine in the queue of what it
// waits on, so a frame pays for the routines that wake, not for all of them:
// - game-time, real-time and frame waits: one min-heap each, ordered by wake
//   time (ties by the order the waits began);
// - condition waits (WaitUntil): a list polled once a frame;
// - end-of-frame waits: a list emptied by each end-of-frame pass.
// A stopped routine leaves its entry behind; an entry counts only while its
// wait number matches its slot's current one, and a heap that holds too many
// such leftovers is rebuilt without them.
// In one pass the routines that are due resume in slot order, whatever they
// wait on, and a condition is checked at its turn in that order, so it sees
// what the routines before it did.

#include "platform/core/routine.h"
#include "platform/core/time.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;

struct RoutineSlot {
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  GameObject* ownerObject = nullptr;
  WaitKind wait = WaitKind::None;
  std::function<bool()> predicate;
  std::uint64_t waitFrame = 0;  // frame in which the wait began
  std::uint64_t waitNumber = 0;  // which wait this is; 0 while not waiting
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool used = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

// Owns every started routine and resumes them when their waits are over.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner, GameObject* ownerObject);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  void StopAllOfObject(const GameObject* object);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes routines whose frame, time or condition wait is over.
  void ResumeWaiting();
  void ResumeEndOfFrame();
  std::size_t Count() const { return live_; }
  void DestroyAll();

  // Called by a routine as it suspends on a wait.
  void Arm(RoutineSlot& slot, WaitAwaiter& wait);

 private:
  struct Wake {
    double at;                // game or real seconds, or frame number
    std::uint64_t waitNumber;  // ties broken by the order the waits began
    std::uint32_t slot;
  };
  struct WakeQueue {
    std::vector<Wake> heap;
    void Push(const Wake& wake);
    Wake Pop();
    bool Empty() const { return heap.empty(); }
    const Wake& Top() const { return heap.front(); }
  };
  struct Pending {
    std::uint32_t slot;
    std::uint64_t waitNumber;
  };

  void Resume(RoutineSlot& slot);
  void Release(RoutineSlot& slot);
  // The slot still waits on this wait; Ready: and may be resumed now.
  bool Current(std::uint32_t slot, std::uint64_t waitNumber) const;
  bool Ready(std::uint32_t slot, std::uint64_t waitNumber) const;
  void TakeDue(WakeQueue& queue, double now);
  void DropLeftovers(WakeQueue& queue);

  const TimeState& clock_;
  std::vector<std::unique_ptr<RoutineSlot>> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::uint64_t lastWaitNumber_ = 0;
  WakeQueue gameTime_;
  WakeQueue realTime_;
  WakeQueue frames_;
  std::vector<Pending> until_;
  std::vector<Pending> endOfFrame_;
  // Scratch of a pass, kept to reuse their storage.
  std::vector<Pending> due_;
  std::vector<Wake> heldBack_;
  std::vector<Pending> polling_;
};

}  // namespace engine
