#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A push message as the messaging service hands it to its listeners.
struct MessagingMessage {
  std::string from;
  std::string messageId;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

enum class MessagingTaskStatus { Completed, Canceled, Faulted };

struct MessagingError {
  // Name of the messaging service's own error code ("InvalidTopic"); empty
  // when the error does not come from the messaging service itself.
  std::string codeName;
  std::string message;
};

// How an asynchronous messaging request ended; `errors` is set when Faulted.
struct MessagingTaskResult {
  MessagingTaskStatus status = MessagingTaskStatus::Completed;
  std::vector<MessagingError> errors;
};

// Push messaging: registration token and message events, topic subscription
// and the notification permission. Every event and completion is delivered on
// the main thread from Pump(), never from inside the call that asked for it.
class MessagingService {
 public:
  using ListenerToken = std::uint64_t;  // 0 is never handed out
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const MessagingMessage& message)>;
  using TaskCallback = std::function<void(const MessagingTaskResult& result)>;

  virtual ~MessagingService() = default;

  virtual ListenerToken AddTokenReceivedListener(TokenListener listener) = 0;
  virtual ListenerToken AddMessageReceivedListener(MessageListener listener) = 0;
  // Removes a listener of either event; unknown tokens are ignored.
  virtual void RemoveListener(ListenerToken token) = 0;

  virtual void SubscribeAsync(const std::string& topic, TaskCallback done) = 0;
  virtual void RequestPermissionAsync(TaskCallback done) = 0;
  // Topics subscribed so far, sorted.
  virtual std::vector<std::string> SubscribedTopics() const = 0;

  virtual void Pump() = 0;
};

}  // namespace engine
