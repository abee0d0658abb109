#pragma once

// A parameterless callback handed to the advert code (a reward, a failure, an
// interstitial's close continuation). Adverts finish seconds after they were
// asked for, often after the asking scene is gone, so a callback can be bound
// to its owner: once the owner is destroyed (or is being destroyed) the
// callback is skipped with a log line instead of running on a dead object.
//
// Reads like a std::function: test it with `if (cb)`, run it with `cb()`.

#include "platform/core/object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace game {

class AdCallback {
 public:
  AdCallback() = default;
  AdCallback(std::nullptr_t) {}

  // A free callback, for code that owns nothing a scene change destroys.
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, AdCallback> && std::invocable<F&> &&
             !std::is_pointer_v<std::remove_cvref_t<F>>)
  AdCallback(F fn) : fn_(std::move(fn)) {}

  // Bound to an owner: skipped once the owner is destroyed.
  AdCallback(engine::Object* owner, std::function<void()> fn);
  template <class T>
    requires std::derived_from<T, engine::Object>
  AdCallback(T* owner, void (T::*method)())
      : AdCallback(owner, owner ? std::function<void()>([owner, method] { (owner->*method)(); })
                                : std::function<void()>()) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool IsBound() const { return bound_; }
  // False for a bound callback whose owner is gone or going.
  bool OwnerAlive() const;

  // Runs the callback; a bound callback whose owner is gone is skipped and
  // logged. An empty callback does nothing.
  void Invoke() const;
  void operator()() const { Invoke(); }

  // A copy that shares one "already ran" flag with every copy made from it,
  // so the callback runs at most once whichever path reaches it first.
  static AdCallback Once(AdCallback callback);
  // True for a once-callback that has run (or been skipped).
  bool Spent() const { return spent_ && *spent_; }
  // True when both are copies of the same once-callback.
  bool SharesOnceWith(const AdCallback& other) const { return spent_ && spent_ == other.spent_; }

 private:
  std::function<void()> fn_;
  engine::Ref<engine::Object> owner_;
  std::string ownerName_;
  bool bound_ = false;
  std::shared_ptr<bool> spent_;
};

}  // namespace game
