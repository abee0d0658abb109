/*
 * Holds callbacks under a due time and a sequence number from Push; Deliver moves the due ones to
 * a local list, sorts them by both and runs them.
 */
#include "platform/services/ad_event_queue.h"

#include "platform/core/log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace engine {

void AdEventQueue::Push(double due, std::function<void()> deliver) {
  if (!deliver) return;
  entries_.push_back({due, nextSeq_++, std::move(deliver)});
}

void AdEventQueue::Deliver(double now) {
  if (delivering_) {
    Log::Warning("Advert events pumped from inside an advert callback; the nested pump is ignored");
    return;
  }
  // Take the due entries out first: whatever the callbacks queue lands in entries_ for the next call.
  std::vector<Entry> due;
  // Written as a negation so that an entry with a NaN due time counts as waiting and never reaches
  // the sort, whose ordering it would break.
  auto it = std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& e) { return !(e.due <= now); });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(entries_.end()));
  entries_.erase(it, entries_.end());
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });

  delivering_ = true;
  for (Entry& e : due) {
    // A throwing callback must not stop the others or leave delivering_ set, which would block
    // later calls.
    try {
      e.deliver();
    } catch (const std::exception& ex) {
      Log::Error(std::string("Advert callback failed: ") + ex.what());
    } catch (...) {
      Log::Error("Advert callback failed with an unknown exception");
    }
  }
  delivering_ = false;
}

}  // namespace engine
