#pragma once

// A list of listeners for one advert event (loaded, opened, paid, ...).
// The network invokes it from Pump() on the main thread. Listeners may add or
// remove listeners while being called; a listener that throws is logged and
// the others still run, so game code never sees an exception from here.

#include "platform/core/log.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AdEventToken = std::uint64_t;

template <class... Args>
class AdEvent {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns a token for Remove; an empty callback is not added and gets 0.
  AdEventToken Add(Callback fn) {
    if (!fn) return 0;
    listeners_.push_back({++nextToken_, std::make_shared<Callback>(std::move(fn))});
    return nextToken_;
  }

  void Remove(AdEventToken token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
  }

  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
      if (!Contains(l.token)) continue;  // removed by an earlier listener
      try {
        (*l.fn)(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("Advert event listener failed: ") + e.what());
      } catch (...) {
        Log::Error("Advert event listener failed with an unknown exception");
      }
    }
  }

 private:
  struct Listener {
    AdEventToken token = 0;
    std::shared_ptr<Callback> fn;  // shared so a listener removed mid-call stays alive until it returns
  };

  bool Contains(AdEventToken token) const {
    for (const Listener& l : listeners_)
      if (l.token == token) return true;
    return false;
  }

  std::vector<Listener> listeners_;
  AdEventToken nextToken_ = 0;
};

}  // namespace engine
