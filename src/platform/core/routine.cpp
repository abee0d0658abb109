/*
 * Moves control between nested coroutines and the scheduler. Awaiting a child gives it the
 * parent's slot, makes it the leaf and jumps straight into it. A wait arms that slot and returns
 * to whoever resumed the routine, while a finished child hands leaf and control back to its
 * parent.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

#include <exception>

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.slot) p.slot->leaf = p.continuation;
    return p.continuation;
  }
  // Only marks the end: the scheduler destroys the root once resume() has returned, as this frame
  // is still executing.
  if (p.slot) p.slot->finished = true;
  return std::noop_coroutine();
}

// Swallowing the exception lets the coroutine reach its final suspend, so an awaiting parent
// carries on as if the child had finished.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.slot = parent.promise().slot;
  child.continuation = parent;
  if (child.slot) child.slot->leaf = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineSlot* slot = h.promise().slot;
  if (!slot) return;
  slot->leaf = h;
  if (slot->scheduler) slot->scheduler->Arm(*slot, *this);
}

}  // namespace engine
