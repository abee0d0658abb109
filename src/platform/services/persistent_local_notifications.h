#pragma once

#include "platform/services/local_notifications.h"
#include "platform/services/notification_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Local notifications kept in "notifications.json" in the data folder, so a
// later run (a new instance on the same folder) sees and can cancel what an
// earlier one scheduled. Nothing pops up on screen: delivery moves a due
// notification to the displayed list and logs it.
//
// Time: `realtime` is this run's real-time clock (seconds since start), the
// one fire times are given in. `wallEpoch` answers the wall-clock time, in
// Unix seconds, at which that clock read zero; the service only uses it to
// turn fire times into wall-clock times in the file and back when loading.
// The engine passes the start time of the run in a window and a fixed or
// scripted value headless, so headless runs stay exact. Without it the file
// holds raw real-time seconds and fire times do not carry over between runs.
//
// Channels are registered anew by each run and are not saved. Every change
// is saved at once.
class PersistentLocalNotifications final : public LocalNotifications {
 public:
  PersistentLocalNotifications(std::filesystem::path dataDir, std::function<double()> realtime,
                               std::function<double()> wallEpoch = {});

  void RegisterChannel(const std::string& id, const std::string& name, NotificationImportance importance,
                       const std::string& description) override;
  int SendNotification(const Notification& notification, const std::string& channelId) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void CancelAllScheduled() override;
  void CancelAllDisplayed() override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override;
  std::vector<ScheduledNotification> Displayed() const override;
  void Pump() override;

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::filesystem::path& FilePath() const { return file_.Path(); }

 private:
  double Now() const;
  double Epoch() const;
  void Load();
  void Save();

  NotificationFile file_;
  std::function<double()> realtime_;
  std::function<double()> wallEpoch_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  std::vector<ScheduledNotification> displayed_;
  int nextId_ = 1;
};

}  // namespace engine
