/*
 * Checks what follows from the cloud readiness check at launch. When it passes, its signal brings
 * up analytics, messaging and the fetched remote settings. When it fails, analytics and messaging
 * stay off, while the settings still finish loading, from their defaults. The tests prepare the
 * simulated services, launch the scene, run some frames and compare the signals, events and log
 * lines left behind.
 */
#include "state/firebase_initializer.h"

#include "platform/services/analytics_service.h"
#include "platform/services/cloud_readiness_service.h"
#include "platform/services/player_prefs.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/simulated_messaging_service.h"
#include "scenes/remote_services_builder.h"
#include "state/firebase_analytics_handler.h"
#include "state/firebase_messaging_handler.h"
#include "state/firebase_remote_config_handler.h"
#include "state_services_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::LogLevel;
using game::FirebaseAnalyticsHandler;
using game::FirebaseInitializer;
using game::FirebaseRemoteConfigHandler;

namespace {

class ServiceStartUpTest : public game_test::StateServicesTest {
 protected:
  // Takes the events out of the service, so a second call reports only what was sent after the
  // first.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& event : services->analytics().TakeEvents()) names.push_back(event.name);
    return names;
  }

  // What comes up at launch, in the order it came up.
  std::vector<std::string> order;

  // Has to be called before Launch, or the first signals go unrecorded. The signals are static and
  // outlive the test object, while the callbacks hold a pointer to it. The cleanup therefore
  // removes each callback by its token, and the shared pointer keeps the tokens alive until then.
  void RecordOrder() {
    auto push = [this](const char* what) { return [this, what] { order.push_back(what); }; };
    auto tokens = std::make_shared<std::vector<std::pair<engine::Signal<>*, engine::SignalToken>>>();
    for (auto [signal, name] : {std::pair{&FirebaseInitializer::OnInitialized, "cloud"},
                                std::pair{&FirebaseAnalyticsHandler::OnInitialized, "analytics"},
                                std::pair{&FirebaseRemoteConfigHandler::OnRemoteConfigUpdated, "remote"}})
      tokens->push_back({signal, signal->Add(push(name))});
    cleanups.push_back([tokens] {
      for (auto [signal, token] : *tokens) signal->Remove(token);
    });
  }
};

TEST_F(ServiceStartUpTest, PassingCheckBringsUpAnalyticsThenMessagingAndRemoteSettings) {
  RecordOrder();
  Launch(scenes::AddRemoteServices, [](engine::PlatformServices& s) {
    s.remoteConfig().SetOverride(engine::RemoteConfig::Values{{"InterHomeClick", "False"}}, engine::RemoteFailMode::None);
  });
  Frames(10);

  FirebaseInitializer* starter = FirebaseInitializer::Instance();
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(starter->FirebaseInitialized);
  EXPECT_EQ(starter->dependencyStatus(), engine::DependencyStatus::Available);
  // Analytics comes after the check that starts it, and the settings come last because their fetch
  // has to end first.
  EXPECT_EQ(order, (std::vector<std::string>{"cloud", "analytics", "remote"}));
  EXPECT_TRUE(Logged(LogLevel::Debug, "[Firebase] Initialized successfully."));
  EXPECT_TRUE(FirebaseAnalyticsHandler::Instance()->isInitialized);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"app_open"});
  EXPECT_EQ(services->messaging().SubscribedTopics(), std::vector<std::string>{"Build version = 1.0"});
  // The scene's own default for this key is "True", as the failing test below shows, so "False"
  // must have come from the server.
  EXPECT_EQ(FirebaseRemoteConfigHandler::Instance()->GetRemoteDataValueByString("InterHomeClick"), "False");
}

// The two halves of the result are independent: a failed check must not leave the game waiting for
// its settings.
TEST_F(ServiceStartUpTest, FailedCheckLeavesAnalyticsAndMessagingOffAndSettingsOnDefaults) {
  RecordOrder();
  auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
  Launch(scenes::AddRemoteServices, [](engine::PlatformServices& s) {
    s.cloudReadiness().SetStatus(engine::DependencyStatus::UnavailableMissing);
    // The server would answer, but the cloud services are not to be used.
    s.remoteConfig().SetOverride(engine::RemoteConfig::Values{{"InterHomeClick", "False"}}, engine::RemoteFailMode::None);
  });
  // This is the scene signal of one object, so it is hooked after Launch has created that object.
  auto sceneInitialized = Count(FirebaseInitializer::Instance()->onInitialized);
  Frames(20);

  EXPECT_FALSE(FirebaseInitializer::Instance()->FirebaseInitialized);
  EXPECT_EQ(*sceneInitialized, 0);
  // Exactly one line after twenty frames, so the failure is neither repeated nor logged per frame.
  EXPECT_EQ(CountLines(LogLevel::Error, "[Firebase] Could not resolve dependencies: UnavailableMissing"), 1);
  EXPECT_FALSE(FirebaseAnalyticsHandler::Instance()->isInitialized);
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(services->messaging().Initialized());
  // The first-run mark stays unwritten when messaging never starts.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::FirebaseMessagingHandler::FirstRunKey));

  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(*updated, 1);
  EXPECT_EQ(order, std::vector<std::string>{"remote"});
  // The server's answer would have been "False", so "True" shows that it was left unused.
  EXPECT_EQ(FirebaseRemoteConfigHandler::Instance()->GetRemoteDataValueByString("InterHomeClick"), "True");
  EXPECT_TRUE(Logged(LogLevel::Debug, "Remote Config Init Failed: the cloud services are not ready (UnavailableMissing) So loading manual"));
}

// A completed wait does not mean that the services are ready. With no check begun there is nothing
// to wait for, so callers must also look at FirebaseInitialized.
TEST_F(ServiceStartUpTest, WaitAskedBeforeAnyCheckIsAlreadyComplete) {
  Launch([](engine::GameObject& services) {
    auto* asleep = engine::GameObject::Create("Asleep", &services);
    // Made inactive before the component is added, so that adding it does not start the check.
    asleep->SetActive(false);
    asleep->AddComponent<FirebaseInitializer>();
  });
  // The search has to include inactive objects, or it would not find this one.
  auto* starter = engine->FindObjectOfType<FirebaseInitializer>(/*includeInactive=*/true);
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(starter->WaitForFirebaseInitializedAsync()->isCompleted);
  EXPECT_FALSE(starter->FirebaseInitialized);
}

TEST_F(ServiceStartUpTest, SecondStartUpNotificationDoesNotSendAppOpenAgain) {
  Launch(scenes::AddRemoteServices);
  Frames(5);
  // Reading the events here also empties the list, so the last check sees only what the repeated
  // calls sent.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"app_open"});
  // Repeats the start-up in both possible ways, by the signal and by a direct call.
  FirebaseInitializer::OnInitialized.Invoke();
  FirebaseAnalyticsHandler::Instance()->InitializeFirebase_Analytics();
  Frames(2);
  EXPECT_TRUE(EventNames().empty());
}

}  // namespace
