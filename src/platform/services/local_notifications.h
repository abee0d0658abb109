#pragma once

#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance { None, Low, Default, High };

// Unknown: never sent, cancelled, or refused. Delivered: its time has come
// and it is shown until cancelled.
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;  // icon names; empty keeps the platform's default
  std::string largeIcon;
  // When it is due, in seconds of the service's real-time clock of this run
  // (the clock handed to the service; for "in ten minutes" pass now + 600).
  double fireTime = 0.0;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  Notification notification;
};

// Local notifications: channels, notifications scheduled for a later time and
// those already delivered. Scheduled notifications outlive the run.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual void RegisterChannel(const std::string& id, const std::string& name, NotificationImportance importance,
                               const std::string& description) = 0;
  // The new notification's identifier, or -1 when it was refused (unknown
  // channel); a refusal is logged.
  virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;

  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
  // Both of the above.
  virtual void CancelAll() = 0;

  // Pending notifications, in the order they were sent.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
  virtual std::vector<ScheduledNotification> Displayed() const = 0;

  // Delivers the notifications whose time has come.
  virtual void Pump() = 0;
};

}  // namespace engine
