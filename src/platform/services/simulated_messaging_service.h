#pragma once

#include "platform/services/messaging_service.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Messaging without a push server, the same in a window and headless.
//
// The service initialises itself on first use (adding a listener,
// subscribing, asking for permission). From the next Pump on, every token
// listener that has not yet seen the current registration token receives it,
// so a listener added late still gets the token once. The token is derived
// from the seed given at construction, so every run sees the same one.
//
// Pump delivers, in this order: task completions in the order they were
// asked, then the token, then injected messages (kept until a message
// listener exists).
//
// Driver and test controls: InjectMessage, SetRegistrationToken (a refresh,
// delivered again to every token listener), SetTaskOutcome (how later
// subscribe and permission requests end).
class SimulatedMessagingService final : public MessagingService {
 public:
  explicit SimulatedMessagingService(const std::string& tokenSeed = {});

  ListenerToken AddTokenReceivedListener(TokenListener listener) override;
  ListenerToken AddMessageReceivedListener(MessageListener listener) override;
  void RemoveListener(ListenerToken token) override;
  void SubscribeAsync(const std::string& topic, TaskCallback done) override;
  void RequestPermissionAsync(TaskCallback done) override;
  std::vector<std::string> SubscribedTopics() const override;
  void Pump() override;

  void InjectMessage(MessagingMessage message);
  void SetRegistrationToken(std::string token);
  // Outcome of the subscribe and permission requests made from now on. An
  // invalid topic faults whatever is set here.
  void SetTaskOutcome(MessagingTaskStatus status, std::vector<MessagingError> errors = {});

  const std::string& RegistrationToken() const { return token_; }
  bool Initialized() const { return initialized_; }
  int PermissionRequestCount() const { return permissionRequests_; }

  // Longest topic name accepted.
  static constexpr std::size_t kMaxTopicLength = 900;

 private:
  struct TokenEntry {
    TokenListener listener;
    std::uint64_t seenGeneration = 0;
  };
  struct PendingTask {
    const char* name;
    std::string topic;  // empty for a permission request
    MessagingTaskResult result;
    TaskCallback done;
  };

  void EnsureInitialized();
  MessagingTaskResult OutcomeNow() const;
  void DeliverToken();
  void DeliverMessages();

  std::map<ListenerToken, TokenEntry> tokenListeners_;
  std::map<ListenerToken, MessageListener> messageListeners_;
  std::vector<PendingTask> pendingTasks_;
  std::vector<MessagingMessage> pendingMessages_;
  std::set<std::string> topics_;
  std::string token_;
  std::uint64_t tokenGeneration_ = 1;
  ListenerToken nextListener_ = 1;
  MessagingTaskStatus outcomeStatus_ = MessagingTaskStatus::Completed;
  std::vector<MessagingError> outcomeErrors_;
  std::uint64_t messagesInjected_ = 0;
  int permissionRequests_ = 0;
  bool initialized_ = false;
};

}  // namespace engine
