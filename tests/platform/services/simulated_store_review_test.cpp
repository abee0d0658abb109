#include "platform/services/simulated_store_review.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

class SimulatedStoreReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.echo = false;
    Log::Current() = &log;
  }
  void TearDown() override { Log::Current() = nullptr; }

  // Asks for a ticket and pumps; nullopt when the request failed.
  std::optional<ReviewTicket> RequestTicket() {
    std::optional<ReviewTicket> got;
    review.RequestReviewFlow([&](bool ok, ReviewTicket ticket) {
      if (ok) got = ticket;
    });
    review.Pump();
    return got;
  }

  bool Launch(ReviewTicket ticket) {
    std::optional<bool> result;
    review.LaunchReviewFlow(ticket, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "results wait for Pump";
    review.Pump();
    return result.value_or(false);
  }

  Log log;
  SimulatedStoreReview review;
};

TEST_F(SimulatedStoreReviewTest, ATicketLaunchesOneFlow) {
  const auto ticket = RequestTicket();
  ASSERT_TRUE(ticket.has_value());
  EXPECT_TRUE(Launch(*ticket));
  EXPECT_FALSE(Launch(*ticket));
  EXPECT_FALSE(Launch(ReviewTicket{}));
  EXPECT_EQ(review.FlowsLaunched(), 1);
}

TEST_F(SimulatedStoreReviewTest, FailureSettersFailTheirStep) {
  review.SetRequestFails(true);
  EXPECT_FALSE(RequestTicket().has_value());
  review.SetRequestFails(false);
  review.SetLaunchFails(true);
  const auto ticket = RequestTicket();
  ASSERT_TRUE(ticket.has_value());
  EXPECT_FALSE(Launch(*ticket));
  EXPECT_EQ(review.RequestCount(), 2);
  EXPECT_EQ(review.FlowsLaunched(), 0);
}

}  // namespace
}  // namespace engine
