/*
 * Holds channels and notifications in memory, in the real-time seconds of this run, and mirrors
 * the two notification lists to disk after each change to them. The constructor loads what an
 * earlier run left and shifts its wall-clock times into this run's clock; saving shifts a copy the
 * other way. A notification enters the scheduled list when sent, moves to the displayed list when
 * Pump finds it due, and leaves either list by cancelling. Channels must be registered before
 * sending, even for an identifier used in an earlier run.
 */
#include "platform/services/persistent_local_notifications.h"

#include "platform/core/log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace engine {

PersistentLocalNotifications::PersistentLocalNotifications(std::filesystem::path dataDir,
                                                           std::function<double()> realtime,
                                                           std::function<double()> wallEpoch)
    : file_(std::move(dataDir) / "notifications.json"),
      realtime_(std::move(realtime)),
      wallEpoch_(std::move(wallEpoch)) {
  // Runs in the body because it needs both the file and the epoch function already in place.
  Load();
}

// Without a clock the time stays at zero, so only fire times of zero or less come due.
double PersistentLocalNotifications::Now() const { return realtime_ ? realtime_() : 0.0; }

double PersistentLocalNotifications::Epoch() const {
  const double epoch = wallEpoch_ ? wallEpoch_() : 0.0;
  // A non-finite epoch would spoil every fire time it is added to, so it counts as zero, which
  // leaves times unshifted.
  return std::isfinite(epoch) ? epoch : 0.0;
}

void PersistentLocalNotifications::RegisterChannel(const std::string& id, const std::string& name,
                                                   NotificationImportance importance,
                                                   const std::string& description) {
  if (id.empty()) {
    Log::Warning("notifications: a channel needs an identifier; channel \"" + name + "\" not registered");
    return;
  }
  NotificationChannel channel{id, name, importance, description};
  // Registering an identifier again replaces the channel in its old position, so identifiers stay
  // unique in the list.
  const auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
  if (it != channels_.end())
    *it = std::move(channel);
  else
    channels_.push_back(std::move(channel));
}

int PersistentLocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
  if (!known) {
    Log::Warning("notifications: channel \"" + channelId +
                 "\" is not registered; register it before sending. Notification not scheduled");
    return -1;
  }
  ScheduledNotification entry{nextId_, channelId, notification};
  if (!std::isfinite(entry.notification.fireTime)) {
    Log::Warning("notifications: fire time is not a number; the notification is due now");
    // An infinite or NaN time could not be read back from the file, so it is replaced before the
    // entry is stored.
    entry.notification.fireTime = Now();
  }
  // The entry already holds its number. After INT_MAX, counting restarts at 1, as the file accepts
  // only positive identifiers.
  nextId_ = nextId_ >= INT_MAX ? 1 : nextId_ + 1;
  scheduled_.push_back(std::move(entry));
  Save();
  // The identifier is returned even if the save failed; the notification then lasts for this run
  // only.
  return scheduled_.back().id;
}

NotificationStatus PersistentLocalNotifications::CheckScheduledNotificationStatus(int id) const {
  const auto has = [id](const std::vector<ScheduledNotification>& list) {
    return std::any_of(list.begin(), list.end(), [id](const auto& n) { return n.id == id; });
  };
  if (has(scheduled_)) return NotificationStatus::Scheduled;
  if (has(displayed_)) return NotificationStatus::Delivered;
  return NotificationStatus::Unknown;
}

void PersistentLocalNotifications::CancelAllScheduled() {
  // With nothing to cancel, the file is not rewritten.
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Save();
}

void PersistentLocalNotifications::CancelAllDisplayed() {
  if (displayed_.empty()) return;
  displayed_.clear();
  Save();
}

void PersistentLocalNotifications::CancelAll() {
  if (scheduled_.empty() && displayed_.empty()) return;
  scheduled_.clear();
  displayed_.clear();
  Save();
}

std::vector<ScheduledNotification> PersistentLocalNotifications::Scheduled() const { return scheduled_; }

std::vector<ScheduledNotification> PersistentLocalNotifications::Displayed() const { return displayed_; }

void PersistentLocalNotifications::Pump() {
  const double now = Now();
  // Moves due entries to the tail, keeping the sending order in both parts. At now = 10, fire
  // times 5, 20, 10 become 20, 5, 10: the last two are delivered, in the order sent and not by
  // fire time. A time equal to now is due.
  const auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                         [now](const auto& n) { return n.notification.fireTime > now; });
  // Pump is called often, so the disk is written only when something was delivered.
  if (due == scheduled_.end()) return;
  for (auto it = due; it != scheduled_.end(); ++it) {
    Log::Debug("notifications: delivered \"" + it->notification.title + "\" on channel " + it->channelId);
    displayed_.push_back(std::move(*it));
  }
  // The tail entries have been moved from and must go before Save copies the list.
  scheduled_.erase(due, scheduled_.end());
  Save();
}

void PersistentLocalNotifications::Load() {
  NotificationFile::Contents contents = file_.Load();
  const double epoch = Epoch();
  int highest = 0;
  for (auto* list : {&contents.scheduled, &contents.displayed})
    for (ScheduledNotification& n : *list) {
      // If a run started at 1000 saved a fire time of 600, the file holds 1600; a run started at
      // 1300 reads it as 300. A time already past becomes negative and is delivered by the first
      // Pump.
      n.notification.fireTime -= epoch;
      highest = std::max(highest, n.id);
    }
  scheduled_ = std::move(contents.scheduled);
  displayed_ = std::move(contents.displayed);
  nextId_ = contents.nextId;
  // Guards against a stored counter that lags behind the entries: with nextId 3 and a highest id
  // of 7, the next one is 8.
  if (highest >= nextId_) nextId_ = highest >= INT_MAX ? 1 : highest + 1;
}

void PersistentLocalNotifications::Save() {
  // Works on copies, because the live lists must stay in real-time seconds for Pump to compare.
  // The result of the file's Save is not needed here: it logs its own failure, and the next change
  // writes the complete lists again.
  NotificationFile::Contents contents{nextId_, scheduled_, displayed_};
  const double epoch = Epoch();
  for (auto* list : {&contents.scheduled, &contents.displayed})
    for (ScheduledNotification& n : *list) n.notification.fireTime += epoch;
  file_.Save(contents);
}

}  // namespace engine
