#pragma once

#include "platform/services/store_review.h"

#include <cstdint>
#include <set>
#include <vector>

namespace engine {

// A store review service without a store: a launched flow is logged and
// counted, and the player is taken to have closed it.
//
// Driver and test controls: SetRequestFails (ticket requests fail, as on a
// device without the store), SetLaunchFails; RequestCount and FlowsLaunched
// tell what ran.
class SimulatedStoreReview final : public StoreReview {
 public:
  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(ReviewTicket ticket, LaunchCallback done) override;
  void Pump() override;

  void SetRequestFails(bool fails) { requestFails_ = fails; }
  void SetLaunchFails(bool fails) { launchFails_ = fails; }
  bool RequestFails() const { return requestFails_; }
  bool LaunchFails() const { return launchFails_; }

  int RequestCount() const { return requestCount_; }
  // Review flows that ran to their end.
  int FlowsLaunched() const { return flowsLaunched_; }

 private:
  struct PendingRequest {
    bool ok;
    ReviewTicket ticket;
    RequestCallback done;
  };
  struct PendingLaunch {
    bool ok;
    LaunchCallback done;
  };

  std::vector<PendingRequest> requests_;
  std::vector<PendingLaunch> launches_;
  std::set<std::uint64_t> openTickets_;
  std::uint64_t nextTicket_ = 1;
  int requestCount_ = 0;
  int flowsLaunched_ = 0;
  bool requestFails_ = false;
  bool launchFails_ = false;
};

}  // namespace engine
