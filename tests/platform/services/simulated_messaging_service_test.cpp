#include "platform/services/simulated_messaging_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SimulatedMessagingServiceTest, TokenArrivesOnPumpOnceForEachListener) {
  SimulatedMessagingService service("seed");
  std::vector<std::string> first, late;
  service.AddTokenReceivedListener([&](const std::string& token) { first.push_back(token); });
  EXPECT_TRUE(first.empty());

  service.Pump();
  service.Pump();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], SimulatedMessagingService("seed").RegistrationToken());
  EXPECT_NE(first[0], SimulatedMessagingService("other").RegistrationToken());

  service.AddTokenReceivedListener([&](const std::string& token) { late.push_back(token); });
  service.Pump();
  EXPECT_EQ(late, first);
  EXPECT_EQ(first.size(), 1u);

  service.SetRegistrationToken("refreshed");
  service.Pump();
  EXPECT_EQ(first.back(), "refreshed");
  EXPECT_EQ(late.back(), "refreshed");
}

TEST(SimulatedMessagingServiceTest, SubscriptionCompletesOnPumpAndRecordsTheTopic) {
  SimulatedMessagingService service;
  std::vector<MessagingTaskStatus> results;
  const auto record = [&](const MessagingTaskResult& r) { results.push_back(r.status); };

  service.SubscribeAsync("version-1.2", record);
  service.RequestPermissionAsync(record);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(service.SubscribedTopics().empty());

  service.Pump();
  EXPECT_EQ(results, (std::vector{MessagingTaskStatus::Completed, MessagingTaskStatus::Completed}));
  EXPECT_EQ(service.SubscribedTopics(), std::vector<std::string>{"version-1.2"});
  EXPECT_EQ(service.PermissionRequestCount(), 1);
}

TEST(SimulatedMessagingServiceTest, FailedTasksCarryTheirErrorsAndSubscribeNothing) {
  SimulatedMessagingService service;
  std::vector<MessagingTaskResult> results;
  const auto record = [&](const MessagingTaskResult& r) { results.push_back(r); };

  service.SubscribeAsync("", record);
  service.SetTaskOutcome(MessagingTaskStatus::Faulted, {{"Unavailable", "no push server"}, {"", "timed out"}});
  service.SubscribeAsync("news", record);
  service.SetTaskOutcome(MessagingTaskStatus::Canceled);
  service.RequestPermissionAsync(record);
  service.Pump();

  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].status, MessagingTaskStatus::Faulted);
  ASSERT_EQ(results[0].errors.size(), 1u);
  EXPECT_EQ(results[0].errors[0].codeName, "InvalidTopic");
  EXPECT_EQ(results[1].status, MessagingTaskStatus::Faulted);
  ASSERT_EQ(results[1].errors.size(), 2u);
  EXPECT_EQ(results[1].errors[0].codeName, "Unavailable");
  EXPECT_EQ(results[1].errors[1].message, "timed out");
  EXPECT_EQ(results[2].status, MessagingTaskStatus::Canceled);
  EXPECT_TRUE(service.SubscribedTopics().empty());
}

TEST(SimulatedMessagingServiceTest, InjectedMessageWaitsForAListenerAndSkipsRemovedOnes) {
  SimulatedMessagingService service;
  service.InjectMessage({"sender", "", "Title", "Body", {}});
  service.Pump();  // nobody listens yet: the message is kept

  std::vector<std::string> got;
  MessagingService::ListenerToken second = 0;
  // The first listener removes the second while the message is delivered.
  service.AddMessageReceivedListener([&](const MessagingMessage& m) {
    got.push_back("first:" + m.from + ":" + m.messageId);
    service.RemoveListener(second);
  });
  second = service.AddMessageReceivedListener([&](const MessagingMessage&) { got.push_back("second"); });
  service.Pump();
  service.Pump();

  EXPECT_EQ(got, std::vector<std::string>{"first:sender:simulated-message-1"});
}

}  // namespace
}  // namespace engine
