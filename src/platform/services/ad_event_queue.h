#pragma once

// Completions and events waiting for their time. Deliver() runs those due,
// in order of due time then of queueing; anything queued while delivering
// waits for the next call, so a callback that queues again can never keep one
// delivery going for ever.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AdEventQueue {
 public:
  void Push(double due, std::function<void()> deliver);
  // Delivered only if `target` still exists then and is not destroyed (it needs IsDestroyed()).
  template <class T, class F>
  void PushTo(double due, const std::shared_ptr<T>& target, F deliver) {
    std::weak_ptr<T> weak = target;
    Push(due, [weak, deliver = std::move(deliver)]() {
      const std::shared_ptr<T> t = weak.lock();
      if (t && !t->IsDestroyed()) deliver(*t);
    });
  }
  void Deliver(double now);
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::function<void()> deliver;
  };

  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
  bool delivering_ = false;
};

}  // namespace engine
