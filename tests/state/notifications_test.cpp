/*
 * Runs the notification parts on simulated services and checks what they ask for, log and
 * schedule. A test passes Launch a builder that adds the components, and sometimes a second
 * function that prepares the services, then steps a few frames so the start-up chain can complete.
 * Quit followed by another Launch plays a second run of the game, with preferences and pending
 * reminders carried over from the first. Results are read from the services and from the log
 * lines.
 */
#include "state/firebase_messaging_handler.h"
#include "state/plugin_manager.h"
#include "state/push_notification.h"

#include "platform/services/linux_os_services.h"
#include "platform/services/persistent_local_notifications.h"
#include "platform/services/player_prefs.h"
#include "platform/services/simulated_messaging_service.h"
#include "state/firebase_analytics_handler.h"
#include "state/firebase_initializer.h"
#include "state_services_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::LogLevel;
using game::FirebaseMessagingHandler;

namespace {

constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

// Messaging debug lines carry this marker on both sides, so the tests can tell them from other log
// output.
std::string Wrapped(const std::string& message) {
  return "###FIREBASE_PUSH_NOTIFICATION### " + message + " ###FIREBASE_PUSH_NOTIFICATION###";
}

class NotificationsTest : public game_test::StateServicesTest {
 protected:
  // The order matters: the messaging handler has to exist before the analytics handler announces
  // that it is ready. The returned function holds its own copy of debugMode, so it can run after
  // this method has returned.
  static Builder Messaging(bool debugMode) {
    return [debugMode](engine::GameObject& services) {
      services.AddComponent<game::FirebaseInitializer>();
      services.AddComponent<game::FirebaseAnalyticsHandler>();
      auto* messaging = services.AddComponent<FirebaseMessagingHandler>();
      messaging->DebugMode = debugMode;
      messaging->appVersion = "2.3";
      services.AddComponent<game::PluginManager>();
    };
  }
  // Compares the whole text, so expected strings must match the logged spelling letter for letter,
  // and only Debug lines count.
  bool LoggedExactly(const std::string& text) {
    for (const engine::LogLine& line : Lines())
      if (line.level == LogLevel::Debug && line.text == text) return true;
    return false;
  }
  std::size_t PermissionRequests() { return services->os().PermissionRequests().size(); }
};

TEST_F(NotificationsTest, MessagingStartsAfterAnalyticsAndWritesWrappedDebugLines) {
  Launch(Messaging(true));
  Frames(4);
  // The line break in the sender is expected back as a question mark, which keeps one message on
  // one log line.
  services->messaging().InjectMessage({"sender\nforged line", "m-17", "title", "body", {}});
  Frames(2);

  EXPECT_EQ(services->messaging().SubscribedTopics(), std::vector<std::string>{"Build version = 2.3"});
  for (const char* message : {"Build Version: 2.3", "SubscribeAsync completed", "RequestPermissionAsync completed",
                              "Received Registration Token: ", "Requesting Android POST_NOTIFICATIONS permission...",
                              "From: sender?forged line", "Message ID: m-17"})
    EXPECT_TRUE(LoggedExactly(Wrapped(message))) << message;
  const std::string token = services->messaging().RegistrationToken();
  // An empty token would be found at the start of every line and fail the loop below for the wrong
  // reason.
  ASSERT_FALSE(token.empty());
  // The token is announced but its value must appear in no line at all, which is why the expected
  // text above ends after the colon.
  for (const engine::LogLine& line : Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;

  // Asked once by the messaging handler (and remembered on disk), once by the permission requester.
  EXPECT_EQ(PermissionRequests(), 2u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseMessagingHandler::FirstRunKey), 1);
  // Read while the game is still running, so the flag must reach the disk without waiting for
  // Quit.
  std::ifstream prefs(dataDir / "prefs.json");
  std::stringstream saved;
  saved << prefs.rdbuf();
  EXPECT_NE(saved.str().find("HasRequestedNotificationPermission"), std::string::npos);
}

TEST_F(NotificationsTest, SecondLaunchAsksOnlyThroughThePermissionRequester) {
  Launch(Messaging(true));
  Frames(4);
  Quit();
  Launch(Messaging(true));
  Frames(4);
  // The list covers this launch only. The first launch asked twice; now the remembered flag holds
  // the messaging handler back and one request is left.
  EXPECT_EQ(services->os().PermissionRequests(), std::vector<std::string>{kPermission});
  EXPECT_FALSE(LoggedExactly(Wrapped("Requesting Android POST_NOTIFICATIONS permission...")));
}

TEST_F(NotificationsTest, GrantedPermissionIsNotAskedFor) {
  // The permission is granted before the components get to ask, so neither of the two requesters
  // sends a request.
  Launch(Messaging(true), [](engine::PlatformServices& s) { s.os().SetPermissionGranted(kPermission, true); });
  Frames(4);
  EXPECT_EQ(PermissionRequests(), 0u);
  EXPECT_TRUE(LoggedExactly(Wrapped("Android Notification permission already granted.")));
}

TEST_F(NotificationsTest, FailedTasksAreReportedWithTheirErrors) {
  Launch(Messaging(true), [](engine::PlatformServices& s) {
    // One outcome serves both tasks, so subscribing and asking for permission each report an
    // error. An error with a code is logged as "Error.InvalidTopic: bad topic"; one with an empty
    // code is logged as its bare text.
    s.messaging().SetTaskOutcome(engine::MessagingTaskStatus::Faulted,
                                 {{"InvalidTopic", "bad topic"}, {"", "storage full"}});
  });
  Frames(4);
  EXPECT_TRUE(LoggedExactly(Wrapped("SubscribeAsync encounted an error.")));
  EXPECT_TRUE(LoggedExactly(Wrapped("Error.InvalidTopic: bad topic")));
  EXPECT_TRUE(LoggedExactly(Wrapped("storage full")));
  EXPECT_TRUE(LoggedExactly(Wrapped("RequestPermissionAsync encounted an error.")));
  Quit();

  // The outcome is set anew for this launch, and cancelling is reported in its own words, apart
  // from failure.
  Launch(Messaging(true), [](engine::PlatformServices& s) {
    s.messaging().SetTaskOutcome(engine::MessagingTaskStatus::Canceled);
  });
  Frames(4);
  EXPECT_TRUE(LoggedExactly(Wrapped("SubscribeAsync canceled.")));
}

TEST_F(NotificationsTest, DebugModeOffWritesNoMessagingLines) {
  Launch(Messaging(false));
  Frames(4);
  // Shows that messaging did start, so the missing lines come from the debug switch and not from a
  // handler that never ran.
  EXPECT_FALSE(services->messaging().SubscribedTopics().empty());
  for (const engine::LogLine& line : Lines())
    EXPECT_EQ(line.text.find("###FIREBASE_PUSH_NOTIFICATION###"), std::string::npos) << line.text;
}

// Messaging starts only on the analytics handler's one notification: a
// handler created after it misses it for the run.
TEST_F(NotificationsTest, HandlerCreatedAfterAnalyticsSetUpDoesNotStartMessaging) {
  Launch([](engine::GameObject& services) {
    services.AddComponent<game::FirebaseInitializer>();
    services.AddComponent<game::FirebaseAnalyticsHandler>();
  });
  Frames(3);
  // Makes sure the notification has already gone out before the late handler is created; otherwise
  // the handler could still catch it.
  ASSERT_TRUE(game::FirebaseAnalyticsHandler::Instance()->isInitialized);
  engine::GameObject::Create("Late")->AddComponent<FirebaseMessagingHandler>()->appVersion = "2.3";
  Frames(3);
  EXPECT_TRUE(services->messaging().SubscribedTopics().empty());
  // The key is written once messaging starts, as the first test shows, so its absence confirms
  // that nothing was begun.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FirebaseMessagingHandler::FirstRunKey));
}

TEST_F(NotificationsTest, OneReminderTenMinutesAfterTheLatestLaunch) {
  auto reminder = [](engine::GameObject& services) { services.AddComponent<game::PushNotification>(); };
  Launch(reminder);
  Frames(2);
  // Kept as a copy because the id is needed after Quit and the next Launch.
  std::vector<engine::ScheduledNotification> first = services->notifications().Scheduled();
  ASSERT_EQ(first.size(), 1u);
  Quit();

  Launch(reminder);
  // Looked up before any frame runs, so this can only be the reminder carried over from the first
  // launch.
  ASSERT_EQ(services->notifications().Scheduled().size(), 1u);  // the first launch's, still pending
  Frames(1);
  // The clock is read between the two frames because the fire time is compared to within a
  // millionth of a second. A start at 0.5 s would mean a reminder at 600.5 s.
  const double startedAt = engine->time.realtimeSinceStartup;
  Frames(1);

  const std::vector<engine::ScheduledNotification> pending = services->notifications().Scheduled();
  ASSERT_EQ(pending.size(), 1u);
  // One reminder with a new id means the old one was replaced, not kept or joined by a second. The
  // ten minutes therefore count from the latest launch.
  EXPECT_NE(pending[0].id, first[0].id);
  EXPECT_EQ(pending[0].channelId, "channel_id");
  EXPECT_EQ(pending[0].notification.title, "Hey! Come Back");
  EXPECT_EQ(pending[0].notification.text, "Play & Earn Rewards");
  EXPECT_NEAR(pending[0].notification.fireTime, startedAt + 600.0, 1e-6);

  const std::vector<engine::NotificationChannel>& channels = services->notifications().Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].id, "channel_id");
  EXPECT_EQ(channels[0].name, "Notification Channel");
  EXPECT_EQ(channels[0].description, "Reminder notifications");
  EXPECT_EQ(channels[0].importance, engine::NotificationImportance::Default);
}

}  // namespace
