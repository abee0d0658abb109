#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// A prepared review request; each ticket launches one review flow.
struct ReviewTicket {
  std::uint64_t id = 0;  // 0: no ticket
};

// The store's own rating flow. Results arrive on the main thread from Pump().
class StoreReview {
 public:
  using RequestCallback = std::function<void(bool ok, ReviewTicket ticket)>;
  using LaunchCallback = std::function<void(bool ok)>;

  virtual ~StoreReview() = default;

  virtual void RequestReviewFlow(RequestCallback done) = 0;
  // Fails for a ticket that was never handed out or was already used.
  virtual void LaunchReviewFlow(ReviewTicket ticket, LaunchCallback done) = 0;

  virtual void Pump() = 0;
};

}  // namespace engine
