/*
 * Sets up push messaging once analytics reports that it is ready. Awake only subscribes to that
 * signal; AssignToken then registers the two listeners, subscribes to the topic and asks for
 * permissions, while ReportTask logs how the asynchronous calls ended. All output passes through
 * DebugLine, so with DebugMode off even failed calls leave no trace in the log.
 */
#include "state/firebase_messaging_handler.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/services/simulated_messaging_service.h"
#include "state/firebase_analytics_handler.h"

namespace game {

namespace {

constexpr const char* kWrap = "###FIREBASE_PUSH_NOTIFICATION###";

// Texts from a push message go into log lines: control characters would
// break a line in two, so they are shown as '?'.
std::string Printable(std::string_view text) {
  // The cast keeps bytes from 0x80 up, and so UTF-8 text, intact: where char is signed they would
  // be negative and count as control characters. A line feed between "a" and "b" gives "a?b".
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

void FirebaseMessagingHandler::Awake() {
  FirebaseAnalyticsHandler::OnInitialized.Add(this, &FirebaseMessagingHandler::AssignToken);
}

void FirebaseMessagingHandler::OnDestroy() {
  FirebaseAnalyticsHandler::OnInitialized.Remove(this, &FirebaseMessagingHandler::AssignToken);
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  // An id of 0 stands for a listener that was never added, as when AssignToken has not run.
  if (tokenListener_) services->messaging().RemoveListener(tokenListener_);
  if (messageListener_) services->messaging().RemoveListener(messageListener_);
  tokenListener_ = messageListener_ = 0;
}

void FirebaseMessagingHandler::AssignToken() {
  if (assigned_) return;
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  // Set only after the services were found, so a call that came too early does not use up the one
  // set-up.
  assigned_ = true;
  engine::MessagingService& messaging = services->messaging();
  // The callbacks capture this reference instead of a bare `this`, because they may run after the
  // component is destroyed; each tests it first.
  const engine::Ref<FirebaseMessagingHandler> self(this);

  messageListener_ = messaging.AddMessageReceivedListener([self](const engine::MessagingMessage& message) {
    if (!self) return;
    self->DebugLine("From: " + Printable(message.from));
    self->DebugLine("Message ID: " + Printable(message.messageId));
  });
  tokenListener_ = messaging.AddTokenReceivedListener([self](const std::string&) {
    // The token identifies the device: it is never written to the log.
    if (self) self->DebugLine("Received Registration Token: ");
  });

  DebugLine("Build Version: " + appVersion);
  messaging.SubscribeAsync("Build version = " + appVersion, [self](const engine::MessagingTaskResult& result) {
    if (self) self->ReportTask("SubscribeAsync", result);
  });
  messaging.RequestPermissionAsync([self](const engine::MessagingTaskResult& result) {
    if (self) self->ReportTask("RequestPermissionAsync", result);
  });

  // The key is saved whatever the user answers, and also when the permission was already granted,
  // so later launches do not ask again. Calling RequestNotificationPermission directly neither
  // reads nor writes the key.
  if (!engine::PlayerPrefs::HasKey(FirstRunKey)) {
    RequestNotificationPermission();
    engine::PlayerPrefs::SetInt(FirstRunKey, 1);
    engine::PlayerPrefs::Save();
  }
}

void FirebaseMessagingHandler::RequestNotificationPermission() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  engine::OsServices& os = services->os();
  if (os.HasUserAuthorizedPermission(kPostNotificationsPermission)) {
    DebugLine("Android Notification permission already granted.");
    return;
  }
  DebugLine("Requesting Android POST_NOTIFICATIONS permission...");
  os.RequestUserPermission(kPostNotificationsPermission, {});
}

void FirebaseMessagingHandler::ReportTask(const std::string& operation, const engine::MessagingTaskResult& result) {
  switch (result.status) {
    case engine::MessagingTaskStatus::Canceled:
      DebugLine(operation + " canceled.");
      break;
    case engine::MessagingTaskStatus::Faulted:
      DebugLine(operation + " encounted an error.");
      for (const engine::MessagingError& error : result.errors)
        DebugLine((error.codeName.empty() ? std::string() : "Error." + error.codeName + ": ") + Printable(error.message));
      break;
    case engine::MessagingTaskStatus::Completed:
      DebugLine(operation + " completed");
      break;
  }
}

void FirebaseMessagingHandler::DebugLine(std::string_view message) const {
  if (!DebugMode) return;
  engine::Log::Debug(std::string(kWrap) + " " + std::string(message) + " " + kWrap);
}

}  // namespace game
