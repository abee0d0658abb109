#pragma once

// Timed routines: C++20 coroutines that wait on game time, real time, frames
// or a condition. A routine belongs to the object of the component that
// started it and is destroyed, never resumed again, when that object is
// deactivated or destroyed. Awaiting another Routine runs it to its end.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct RoutineSlot;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineSlot* slot = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaited from another routine: the child runs at once, inside the parent's slot.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Identifies a started routine; a stale handle is recognised by its generation.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool Valid() const { return index != UINT32_MAX; }
};

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Frames, EndOfFrame, Until };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;  // game or real seconds; frames for WaitKind::Frames
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Waits seconds of game time; stalls while the time scale is 0.
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Waits seconds of real time, whatever the time scale.
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
// Waits frames frames (at least one): resumes in the routine phase of the
// frame that many frames after the one it began in.
inline WaitAwaiter WaitForFrames(int frames) { return {WaitKind::Frames, frames < 1 ? 1.0 : static_cast<double>(frames), {}}; }
inline WaitAwaiter NextFrame() { return WaitForFrames(1); }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
// g++ 12 destroys a capturing lambda written as a temporary inside a co_await
// expression twice: name the lambda first, then `co_await WaitUntil(name)`.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return {WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
