/*
 * Imitates push messaging in memory. Subscribe and permission requests fix their result when made,
 * and nothing reaches a callback or listener until Pump runs. The token is tracked by a generation
 * number: each listener stores the last generation it was given, and a mismatch with the current
 * one triggers delivery. Listeners may add or remove listeners while being called, so the delivery
 * loops walk copied key lists and look each key up again.
 */
#include "platform/services/simulated_messaging_service.h"

#include "platform/core/log.h"
#include "platform/services/guarded_call.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

// FNV-1a: a stable hash, so the same seed gives the same token on every run.
std::uint64_t StableHash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    // Each byte is mixed in before the multiplication, which wraps modulo 2^64. Taking bytes as
    // unsigned keeps the result the same whether or not plain char is signed.
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The length counts bytes, so a two-byte UTF-8 character uses up two of the 900. Bytes from 0x80
// up pass, which lets non-ASCII topics through; 0x00 to 0x1f and 0x7f are refused.
bool IsValidTopic(const std::string& topic) {
  if (topic.empty() || topic.size() > SimulatedMessagingService::kMaxTopicLength) return false;
  for (unsigned char c : topic)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

SimulatedMessagingService::SimulatedMessagingService(const std::string& tokenSeed) {
  // The prefix takes 16 characters, the hash 16 hex digits and the terminator one: 33 of the 40
  // bytes.
  char text[40];
  std::snprintf(text, sizeof text, "simulated-token-%016llx",
                static_cast<unsigned long long>(StableHash(tokenSeed)));
  token_ = text;
}

void SimulatedMessagingService::EnsureInitialized() {
  if (initialized_) return;
  initialized_ = true;
  Log::Debug("messaging: initialised; the registration token follows on the next pump");
}

MessagingService::ListenerToken SimulatedMessagingService::AddTokenReceivedListener(TokenListener listener) {
  EnsureInitialized();
  const ListenerToken token = nextListener_++;
  // Generations start at 1, so a seen value of 0 marks the listener as due for the current token
  // on the next Pump.
  tokenListeners_[token] = TokenEntry{std::move(listener), 0};
  return token;
}

MessagingService::ListenerToken SimulatedMessagingService::AddMessageReceivedListener(MessageListener listener) {
  EnsureInitialized();
  const ListenerToken token = nextListener_++;
  messageListeners_[token] = std::move(listener);
  return token;
}

void SimulatedMessagingService::RemoveListener(ListenerToken token) {
  // Both kinds of listener draw from one counter, so a token is in at most one map and erasing
  // from both cannot hit a wrong entry.
  tokenListeners_.erase(token);
  messageListeners_.erase(token);
}

MessagingTaskResult SimulatedMessagingService::OutcomeNow() const {
  MessagingTaskResult result;
  result.status = outcomeStatus_;
  if (outcomeStatus_ == MessagingTaskStatus::Faulted) {
    result.errors = outcomeErrors_;
    // A faulted result carries at least one error, even if SetTaskOutcome was given none.
    if (result.errors.empty()) result.errors.push_back({"Unknown", "simulated messaging failure"});
  }
  return result;
}

void SimulatedMessagingService::SubscribeAsync(const std::string& topic, TaskCallback done) {
  EnsureInitialized();
  MessagingTaskResult result = OutcomeNow();
  if (!IsValidTopic(topic)) {
    result.status = MessagingTaskStatus::Faulted;
    result.errors = {{"InvalidTopic", "a topic must be 1 to 900 characters without control characters"}};
  }
  pendingTasks_.push_back({"SubscribeAsync", topic, std::move(result), std::move(done)});
}

void SimulatedMessagingService::RequestPermissionAsync(TaskCallback done) {
  EnsureInitialized();
  ++permissionRequests_;
  pendingTasks_.push_back({"RequestPermissionAsync", {}, OutcomeNow(), std::move(done)});
}

std::vector<std::string> SimulatedMessagingService::SubscribedTopics() const {
  return {topics_.begin(), topics_.end()};
}

void SimulatedMessagingService::InjectMessage(MessagingMessage message) {
  // Only messages without an id use up a number, so the first of them becomes simulated-message-1
  // however many came with their own.
  if (message.messageId.empty()) message.messageId = "simulated-message-" + std::to_string(++messagesInjected_);
  pendingMessages_.push_back(std::move(message));
}

void SimulatedMessagingService::SetRegistrationToken(std::string token) {
  token_ = std::move(token);
  // Raising the generation makes every token listener due again, even when the new text equals the
  // old.
  ++tokenGeneration_;
}

void SimulatedMessagingService::SetTaskOutcome(MessagingTaskStatus status, std::vector<MessagingError> errors) {
  outcomeStatus_ = status;
  outcomeErrors_ = std::move(errors);
}

void SimulatedMessagingService::Pump() {
  // Requests made by these callbacks wait for the next pump.
  std::vector<PendingTask> tasks;
  tasks.swap(pendingTasks_);
  for (PendingTask& task : tasks) {
    // The topic is recorded before the callback runs, so the callback already finds it in
    // SubscribedTopics.
    if (!task.topic.empty() && task.result.status == MessagingTaskStatus::Completed) topics_.insert(task.topic);
    GuardedCall(task.name, task.done, task.result);
  }
  if (initialized_) DeliverToken();
  DeliverMessages();
}

void SimulatedMessagingService::DeliverToken() {
  std::vector<ListenerToken> keys;
  for (const auto& entry : tokenListeners_) keys.push_back(entry.first);
  for (ListenerToken key : keys) {
    auto it = tokenListeners_.find(key);  // a listener may have removed another
    if (it == tokenListeners_.end() || it->second.seenGeneration == tokenGeneration_) continue;
    // Marked before the call, since the iterator may be invalid afterwards. If a listener changes
    // the token, the generation goes from 1 to 2: listeners later in this loop get the new token
    // now, and this one, marked 1, gets it on the next Pump.
    it->second.seenGeneration = tokenGeneration_;
    // Copies: the listener may remove itself or change the token while it runs.
    const TokenListener listener = it->second.listener;
    const std::string token = token_;
    GuardedCall("messaging token listener", listener, token);
  }
}

void SimulatedMessagingService::DeliverMessages() {
  if (pendingMessages_.empty() || messageListeners_.empty()) return;
  std::vector<MessagingMessage> messages;
  messages.swap(pendingMessages_);
  for (const MessagingMessage& message : messages) {
    // The keys are gathered anew for each message, so a listener added during one message receives
    // the next one of the batch.
    std::vector<ListenerToken> keys;
    for (const auto& entry : messageListeners_) keys.push_back(entry.first);
    for (ListenerToken key : keys) {
      auto it = messageListeners_.find(key);
      if (it == messageListeners_.end()) continue;
      const MessageListener listener = it->second;
      GuardedCall("messaging message listener", listener, message);
    }
  }
}

}  // namespace engine
