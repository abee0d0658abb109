/*
 * Pins down how readiness checks are answered: a request only queues its callback, and a later
 * Pump runs the queued callbacks in the order of the requests. The tests cover the status each one
 * receives, requests made from inside a callback and callbacks that throw.
 */
#include "platform/services/cloud_readiness_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CloudReadinessServiceTest, AnswersOnTheNextPumpWithTheChosenStatus) {
  CloudReadinessService readiness;
  std::vector<DependencyStatus> answers;
  readiness.CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
  // The status is fixed when the request is made: the first still gets Available, and only the
  // second gets the new value.
  readiness.SetStatus(DependencyStatus::UnavailableMissing);
  readiness.CheckAndFixDependenciesAsync([&](DependencyStatus status) { answers.push_back(status); });
  EXPECT_TRUE(answers.empty());

  readiness.Pump();
  EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::Available,
                                                     DependencyStatus::UnavailableMissing}));
  readiness.Pump();
  EXPECT_EQ(answers.size(), 2u);
}

TEST(CloudReadinessServiceTest, RequestFromACallbackWaitsForTheFollowingPump) {
  CloudReadinessService readiness;
  int answers = 0;
  readiness.CheckAndFixDependenciesAsync([&](DependencyStatus) {
    ++answers;
    // Queued while Pump is running; answering it in the same pump would make the first count 2
    // instead of 1.
    readiness.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
  });
  readiness.Pump();
  EXPECT_EQ(answers, 1);
  readiness.Pump();
  EXPECT_EQ(answers, 2);
}

TEST(CloudReadinessServiceTest, ThrowingCallbackIsContained) {
  CloudReadinessService readiness;
  bool secondRan = false;
  // Queued first, so the second callback runs only if Pump carries on after the exception.
  readiness.CheckAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
  readiness.CheckAndFixDependenciesAsync([&](DependencyStatus) { secondRan = true; });
  EXPECT_NO_THROW(readiness.Pump());
  EXPECT_TRUE(secondRan);
}

TEST(CloudReadinessServiceTest, StatusNames) {
  // Compares characters; EXPECT_EQ on C strings would compare addresses.
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailablePermission), "UnavailablePermission");
}

}  // namespace
}  // namespace engine
