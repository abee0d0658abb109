#pragma once

// One event type for scene-bound events (a button's onClick) and static events
// (remote settings updated). Listeners are added by owner and member function,
// by owner and callable, or by callable alone with a token. A listener whose
// owner has been destroyed is skipped and dropped.

#include "platform/core/object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

using SignalToken = std::uint64_t;

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // A free listener, removed by its token or RemoveAllListeners.
  SignalToken Add(Callback fn) { return Push(nullptr, {}, false, std::move(fn)); }

  // Bound to an owner's lifetime: never runs once the owner is destroyed.
  template <class T>
  SignalToken AddBound(T* owner, Callback fn) {
    return Push(OwnerHandle(owner), {}, false, std::move(fn));
  }

  template <class T, class C, class R>
  SignalToken Add(T* owner, R (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the owner's class");
    return Push(OwnerHandle(owner), Key(static_cast<C*>(owner), method), true,
                [owner, method](Args... args) { (owner->*method)(args...); });
  }

  template <class T, class C, class R>
  void Remove(T* owner, R (C::*method)(Args...)) {
    const MethodKey key = Key(static_cast<C*>(owner), method);
    std::erase_if(listeners_, [&](const Listener& l) { return l.hasKey && l.key == key; });
  }

  void Remove(SignalToken token) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.token == token; });
  }

  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    // Snapshot, so listeners may add or remove listeners while being called.
    std::vector<Listener> snapshot = listeners_;
    bool dead = false;
    for (const Listener& l : snapshot) {
      if (l.owned && (!l.owner || !l.owner->alive)) {
        dead = true;
        continue;
      }
      if (!Contains(l.token)) continue;  // removed by an earlier listener
      l.fn(args...);
    }
    if (dead) std::erase_if(listeners_, [](const Listener& l) { return l.owned && (!l.owner || !l.owner->alive); });
  }

 private:
  using MethodKey = std::array<unsigned char, sizeof(void*) * 3>;

  struct Listener {
    SignalToken token = 0;
    std::shared_ptr<ObjectHandle> owner;
    bool owned = false;
    bool hasKey = false;
    MethodKey key{};
    Callback fn;
  };

  template <class T>
  static std::shared_ptr<ObjectHandle> OwnerHandle(T* owner) {
    if constexpr (std::is_base_of_v<Object, T>)
      return owner ? owner->Handle() : nullptr;
    else
      return nullptr;
  }

  template <class T, class M>
  static MethodKey Key(T* owner, M method) {
    static_assert(sizeof(M) <= sizeof(void*) * 2, "member pointer too large");
    MethodKey key{};
    const void* p = owner;
    std::memcpy(key.data(), &p, sizeof(p));
    std::memcpy(key.data() + sizeof(void*), &method, sizeof(M));
    return key;
  }

  SignalToken Push(std::shared_ptr<ObjectHandle> owner, MethodKey key, bool hasKey, Callback fn) {
    Listener l;
    l.token = ++nextToken_;
    l.owned = owner != nullptr;
    l.owner = std::move(owner);
    l.hasKey = hasKey;
    l.key = key;
    l.fn = std::move(fn);
    listeners_.push_back(std::move(l));
    return nextToken_;
  }

  bool Contains(SignalToken token) const {
    for (const Listener& l : listeners_)
      if (l.token == token) return true;
    return false;
  }

  std::vector<Listener> listeners_;
  SignalToken nextToken_ = 0;
};

}  // namespace engine
