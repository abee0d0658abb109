/*
 * Queues a come-back reminder whenever the component starts, after removing the notifications
 * already on display. The reminder is sent, its status is looked up by id, and if it is scheduled
 * the whole queue is emptied and the reminder sent again.
 */
#include "state/push_notification.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/persistent_local_notifications.h"
#include "platform/services/platform_services.h"

namespace game {

void PushNotification::Start() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  engine::Engine* engine = engine::Engine::Current();
  if (!services || !engine) {
    engine::Log::Warning("PushNotification: no notification service; the reminder is not scheduled");
    return;
  }
  engine::LocalNotifications& notifications = services->notifications();

  notifications.CancelAllDisplayed();
  // Comes before sending, because the reminder names its channel by this id.
  notifications.RegisterChannel(kChannelId, "Notification Channel", engine::NotificationImportance::Default,
                                "Reminder notifications");

  engine::Notification reminder;
  reminder.title = "Hey! Come Back";
  reminder.text = "Play & Earn Rewards";
  // Counted on the engine's real-time clock: a start at 3 s gives 603 s.
  reminder.fireTime = engine->time.realtimeSinceStartup + kReminderDelaySeconds;
  const int id = notifications.SendNotification(reminder, kChannelId);

  // The reminders of earlier launches are still pending: clear them all and
  // keep only this launch's one.
  if (notifications.CheckScheduledNotificationStatus(id) == engine::NotificationStatus::Scheduled) {
    // This also removes the reminder just sent, hence the second send.
    notifications.CancelAll();
    notifications.SendNotification(reminder, kChannelId);
  }
}

}  // namespace game
