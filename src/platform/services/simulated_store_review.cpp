/*
 * Simulates a store's review prompt with numbered tickets. A request opens a ticket, a launch uses
 * it up, and both queue their results for Pump. State changes at the call itself; only the
 * callbacks are delayed.
 */
#include "platform/services/simulated_store_review.h"

#include "platform/core/log.h"
#include "platform/services/guarded_call.h"

#include <utility>

namespace engine {

void SimulatedStoreReview::RequestReviewFlow(RequestCallback done) {
  ++requestCount_;
  // A failed request answers with id 0 and uses up no ticket number.
  if (requestFails_) {
    requests_.push_back({false, ReviewTicket{}, std::move(done)});
    return;
  }
  const ReviewTicket ticket{nextTicket_++};
  openTickets_.insert(ticket.id);
  requests_.push_back({true, ticket, std::move(done)});
}

void SimulatedStoreReview::LaunchReviewFlow(ReviewTicket ticket, LaunchCallback done) {
  // A ticket is spent by its launch, whether the launch works or not.
  const bool known = openTickets_.erase(ticket.id) > 0;
  if (!known) Log::Warning("store review: launch with a ticket that was never handed out or was already used");
  const bool ok = known && !launchFails_;
  if (ok) {
    ++flowsLaunched_;
    Log::Debug("store review: review flow shown");
  }
  launches_.push_back({ok, std::move(done)});
}

void SimulatedStoreReview::Pump() {
  std::vector<PendingRequest> requests;
  // Both queues are emptied before any callback runs, so a launch made from a request callback is
  // answered by the next Pump. Within one Pump, requests are answered before launches, whatever
  // order they were made in.
  requests.swap(requests_);
  std::vector<PendingLaunch> launches;
  launches.swap(launches_);
  for (const PendingRequest& r : requests) GuardedCall("store review request", r.done, r.ok, r.ticket);
  for (const PendingLaunch& l : launches) GuardedCall("store review launch", l.done, l.ok);
}

}  // namespace engine
