/*
 * Checks that scheduled and displayed notifications survive from one launch of the game to the
 * next through a JSON file. Each service gets two clocks, one counting from its own launch and one
 * giving the wall time of that launch, so a fire time can be carried over to a later launch.
 * Launches in one test share the folder and the hand-set launch clock. Other tests cover delivery
 * on Pump, refused channels, folder permissions and damaged files.
 */
#include "platform/services/persistent_local_notifications.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/notifications-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    // Only the parent exists at this point; creating the data folder is left to the service or to
    // the test.
    dataDir = root / "data";
    log.echo = false;
    Log::Current() = &log;
  }
  void TearDown() override {
    Log::Current() = nullptr;
    fs::remove_all(root);
  }

  // One launch of the game: a service on the shared folder whose real-time
  // clock started at `launchedAt` wall seconds.
  PersistentLocalNotifications Launch(double launchedAt) {
    // The first callback is the clock that fire times refer to, and the second is the wall time at
    // which that clock read zero. Wall time is therefore launchedAt plus the fire time.
    return PersistentLocalNotifications(
        dataDir, [this] { return now; }, [launchedAt] { return launchedAt; });
  }

  static Notification Reminder(double fireTime) { return {"Come back", "Rewards wait", "icon_s", "icon_l", fireTime}; }

  int Warnings() {
    int count = 0;
    // The comparison counts as 1 or 0, so this adds up the warnings only.
    for (const LogLine& line : log.TakeLines()) count += line.level == LogLevel::Warning;
    return count;
  }

  fs::path root;
  fs::path dataDir;
  double now = 0.0;
  Log log;
};

TEST_F(LocalNotificationsTest, SecondLaunchSeesAndCancelsTheFirstLaunchsNotification) {
  int firstId = 0;
  {
    auto first = Launch(1000.0);
    first.RegisterChannel("reminders", "Reminders", NotificationImportance::Default, "Come-back reminders");
    now = 20.0;
    // Due at 620 on this launch's clock, which is 1620 in wall time.
    firstId = first.SendNotification(Reminder(now + 600.0), "reminders");
    ASSERT_GT(firstId, 0);
    EXPECT_EQ(first.CheckScheduledNotificationStatus(firstId), NotificationStatus::Scheduled);
  }

  // Launched five minutes of wall time later; its own clock starts at zero.
  now = 0.0;
  // The first service was destroyed at the end of its block, so all that this one knows about the
  // notification comes from the file.
  auto second = Launch(1300.0);
  const auto pending = second.Scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, firstId);
  EXPECT_EQ(pending[0].channelId, "reminders");
  EXPECT_EQ(pending[0].notification.title, "Come back");
  EXPECT_EQ(pending[0].notification.largeIcon, "icon_l");
  EXPECT_DOUBLE_EQ(pending[0].notification.fireTime, 320.0);  // 1000 + 620 - 1300

  second.CancelAll();
  second.RegisterChannel("reminders", "Reminders", NotificationImportance::Default, "");
  const int secondId = second.SendNotification(Reminder(600.0), "reminders");
  // Cancelling everything must not free old ids for reuse, or an id kept from an earlier launch
  // could name a different notification.
  EXPECT_GT(secondId, firstId);

  auto third = Launch(1400.0);
  ASSERT_EQ(third.Scheduled().size(), 1u);
  EXPECT_EQ(third.Scheduled()[0].id, secondId);
  // The cancellation was saved as well, so a later launch no longer knows the first id.
  EXPECT_EQ(third.CheckScheduledNotificationStatus(firstId), NotificationStatus::Unknown);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(LocalNotificationsTest, DueNotificationIsDeliveredOnPumpAndStaysDisplayedUntilCancelled) {
  auto service = Launch(0.0);
  service.RegisterChannel("reminders", "Reminders", NotificationImportance::High, "");
  const int id = service.SendNotification(Reminder(10.0), "reminders");

  now = 9.9;
  service.Pump();
  EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
  // A fire time equal to the clock already counts as due; 9.9 above was still too early.
  now = 10.0;
  service.Pump();
  EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
  EXPECT_TRUE(service.Scheduled().empty());

  auto relaunched = Launch(0.0);
  ASSERT_EQ(relaunched.Displayed().size(), 1u);
  // The two cancel calls are separate: clearing the schedule leaves a delivered notification on
  // display.
  relaunched.CancelAllScheduled();
  EXPECT_EQ(relaunched.Displayed().size(), 1u);
  relaunched.CancelAllDisplayed();
  // A further launch reads the file again, which shows that the removal was saved and not only
  // made in memory.
  EXPECT_TRUE(Launch(0.0).Displayed().empty());
}

TEST_F(LocalNotificationsTest, UnknownChannelIsRefusedWithAWarning) {
  auto service = Launch(0.0);
  // Ids handed out are positive, so -1 cannot be mistaken for one.
  EXPECT_EQ(service.SendNotification(Reminder(5.0), "missing"), -1);
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(LocalNotificationsTest, CreatesAMissingDataFolderForTheOwnerOnly) {
  // Two levels are missing, so creating just the last folder would not be enough.
  dataDir = root / "a" / "b";
  auto service = Launch(0.0);
  service.RegisterChannel("c", "C", NotificationImportance::Low, "");
  service.SendNotification(Reminder(1.0), "c");
  ASSERT_TRUE(fs::exists(dataDir / "notifications.json"));
  struct stat info {};
  ASSERT_EQ(::stat(dataDir.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions, which must give the owner full
  // access and nobody else any.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The temporary file must not remain beside the finished one.
  EXPECT_FALSE(fs::exists(dataDir / "notifications.json.tmp"));
}

class DamagedNotificationsFile : public LocalNotificationsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedNotificationsFile, IsKeptAsideAndTheServiceStartsEmpty) {
  // The damaged file has to be in place before the service is launched.
  fs::create_directories(dataDir);
  const std::string damaged = GetParam();
  std::ofstream(dataDir / "notifications.json", std::ios::binary) << damaged;

  auto service = Launch(0.0);
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(Warnings(), 1);
  std::ifstream aside(dataDir / "notifications.json.damaged-1", std::ios::binary);
  // Both streams are binary, so the copy is compared byte for byte with what was written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);

  service.RegisterChannel("c", "C", NotificationImportance::Default, "");
  EXPECT_GT(service.SendNotification(Reminder(1.0), "c"), 0);
  // Another launch reads the new file, so the damage does not stop later saves.
  EXPECT_EQ(Launch(0.0).Scheduled().size(), 1u);
}

// The cases range from JSON that breaks off, through a wrong top-level type and an unsupported
// version, to single fields that are missing, of the wrong type or out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedNotificationsFile,
    ::testing::Values("", "{\"version\":1,\"nextId\":2,\"scheduled\":[{\"id\":1,", "[1,2,3]",
                      "{\"version\":9,\"nextId\":1}", "{\"version\":1,\"nextId\":1,\"scheduled\":{}}",
                      "{\"version\":1,\"nextId\":1,\"scheduled\":[{\"id\":\"one\",\"fireAt\":5}]}",
                      "{\"version\":1,\"nextId\":1,\"scheduled\":[{\"id\":1,\"title\":7,\"fireAt\":5}]}",
                      "{\"version\":1,\"nextId\":1,\"scheduled\":[{\"id\":1}]}",
                      "{\"version\":1,\"nextId\":-4}"));

}  // namespace
}  // namespace engine
