#pragma once

#include "platform/core/routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct RoutineSlot {
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  Component* owner = nullptr;
  GameObject* ownerObject = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  std::uint64_t waitFrame = 0;  // frame in which the wait began
  std::uint64_t endPass = 0;    // end-of-frame pass that may resume it
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool used = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

// Owns every started routine and resumes them in start order.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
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
  // The end-of-frame pass a wait begun now belongs to.
  std::uint64_t EndPassForNewWait() const { return inEndPhase_ ? endPass_ + 1 : endPass_; }
  void DestroyAll();

 private:
  void Resume(RoutineSlot& slot);
  void Release(RoutineSlot& slot);
  bool Due(const RoutineSlot& slot) const;

  std::vector<std::unique_ptr<RoutineSlot>> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::uint64_t endPass_ = 0;
  bool inEndPhase_ = false;
};

}  // namespace engine
