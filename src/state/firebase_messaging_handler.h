#pragma once

#include "platform/core/component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
struct MessagingTaskResult;
}

namespace game {

// Push messaging: when analytics set-up ends it listens for tokens and
// messages, subscribes the build's topic, asks for the messaging permission
// and, once per install, for the OS notification permission. It starts only
// on that one notification: a handler created later stays idle for the run.
class FirebaseMessagingHandler final : public engine::Component {
 public:
  static constexpr const char* FirstRunKey = "HasRequestedNotificationPermission";
  static constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

  // Messaging set-up, once per run.
  void AssignToken();
  // Asks for the OS notification permission unless already granted.
  void RequestNotificationPermission();

  // Writes this handler's debug lines to the log.
  bool DebugMode = false;
  // The application's version text, part of the topic.
  std::string appVersion = "1.0";

  void Awake() override;
  void OnDestroy() override;
  const char* KindName() const override { return "FirebaseMessagingHandler"; }

 private:
  void ReportTask(const std::string& operation, const engine::MessagingTaskResult& result);
  void DebugLine(std::string_view message) const;

  std::uint64_t tokenListener_ = 0;
  std::uint64_t messageListener_ = 0;
  bool assigned_ = false;
};

}  // namespace game
