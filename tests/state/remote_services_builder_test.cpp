/*
 * Checks how the remote settings data file is read and how the builder turns it into components.
 * One test reads the game's own file, one feeds the reader broken entries and looks for the
 * matching errors, and one builds the services object in a scene. The reader reports problems
 * through the engine's log, skips the bad entries and returns the rest, so the tests look at both
 * the log and the result.
 */
#include "scenes/remote_services_builder.h"

#include "platform/core/engine.h"
#include "scenes/asset_paths.h"
#include "state/firebase_analytics_handler.h"
#include "state/firebase_initializer.h"
#include "state/firebase_messaging_handler.h"
#include "state/firebase_remote_config_handler.h"
#include "state/plugin_manager.h"
#include "state/push_notification.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using game::remoteData;

namespace {

class RemoteServicesBuilderTest : public ::testing::Test {
 protected:
  // With the echo off, lines are still recorded in the log, which is where Errors finds them.
  RemoteServicesBuilderTest() { engine.log.echo = false; }

  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine.log.TakeLines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  engine::Engine engine;
};

TEST_F(RemoteServicesBuilderTest, DataFileHoldsEveryGameKeyWithAValidDefault) {
  const auto data = scenes::LoadDataFile(scenes::kRemoteSettingsFile);
  ASSERT_TRUE(data.has_value());
  const scenes::RemoteServicesSettings settings = scenes::ReadRemoteServicesSettings(*data);
  EXPECT_TRUE(Errors().empty());
  // A key added to or removed from the file changes this count and the one in the last test.
  ASSERT_EQ(settings.remoteData.size(), 21u);
  for (const remoteData& entry : settings.remoteData) {
    EXPECT_EQ(entry.valueType, entry.key == "CoolDownTime" ? remoteData::Type::Number : remoteData::Type::Bool)
        << entry.key;
    // An entry with a value of its own that differs from its default would fail here.
    EXPECT_EQ(entry.value, entry.defaultvalue) << entry.key;
  }
  EXPECT_FALSE(settings.messagingDebugMode);
}

TEST_F(RemoteServicesBuilderTest, BadEntriesAreLoggedAndSkipped) {
  // The raw string leaves the \n to the JSON parser, which makes it a real line break in
  // appVersion.
  const nlohmann::json data = nlohmann::json::parse(R"({
    "RemoteData": [
      {"key": "AppOpen", "Type": "Bool", "defaultvalue": "True"},
      {"Type": "Bool", "defaultvalue": "True"},
      {"key": "InterSelectBus", "Type": "Boolean", "defaultvalue": "True"},
      {"key": "InterHomeClick", "Type": "Bool", "defaultvalue": "true"},
      {"key": "CoolDownTime", "Type": "Number", "defaultvalue": 30},
      {"key": "appopen", "Type": "Bool", "defaultvalue": "False"},
      {"key": "TwoBanners", "Type": "Bool", "defaultvalue": "False", "value": "True"},
      "text"
    ],
    "FirebaseMessagingHandler": {"DebugMode": "yes", "appVersion": "1.0\n; rm"}
  })");
  const scenes::RemoteServicesSettings settings = scenes::ReadRemoteServicesSettings(data);
  // Of the eight entries, those at index 0 and 6 survive.
  ASSERT_EQ(settings.remoteData.size(), 2u);
  EXPECT_EQ(settings.remoteData[0].key, "AppOpen");
  EXPECT_EQ(settings.remoteData[1].value, "True");  // a scene value of its own until loading
  EXPECT_EQ(settings.appVersion, "1.0");
  EXPECT_FALSE(settings.messagingDebugMode);

  const std::vector<std::string> errors = Errors();
  auto has = [&](const std::string& part) {
    for (const std::string& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  };
  // The number in each message is the position in the file's list, skipped entries included.
  EXPECT_TRUE(has("RemoteData[1] skipped: it needs a \"key\" text"));
  EXPECT_TRUE(has("RemoteData[2] skipped: 'InterSelectBus' has an unknown \"Type\" (use String, Number or Bool)"));
  // True and False are matched with their capital letter, so true is refused.
  EXPECT_TRUE(has("RemoteData[3] skipped: the default 'true' of 'InterHomeClick' is not a Bool (write True or False)"));
  EXPECT_TRUE(has("RemoteData[4] skipped: 'CoolDownTime' needs a \"defaultvalue\" text"));
  // AppOpen at index 0 is already taken: keys that differ only in case count as the same.
  EXPECT_TRUE(has("RemoteData[5] skipped: 'appopen' is listed twice"));
  EXPECT_TRUE(has("RemoteData[7] skipped: an entry must be an object"));
  // Skipping entry 4 leaves the key without an entry, so it is reported a second time as missing.
  EXPECT_TRUE(has("no entry for 'CoolDownTime'; it reads \"default\""));
  EXPECT_TRUE(has("FirebaseMessagingHandler.DebugMode must be true or false"));
  EXPECT_TRUE(has("FirebaseMessagingHandler.appVersion must be"));
}

TEST_F(RemoteServicesBuilderTest, AddsEveryComponentWithItsFieldsFromTheDataFile) {
  engine::GameObject* services = nullptr;
  engine.scenes.RegisterScene("Boot", [&services](engine::Scene&) {
    services = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(services);
    scenes::AddRemoteServices(*services);
  });
  // Scene 0 is the first one registered, Boot. LoadScene asks for the load and ProcessLoads
  // carries it out, which runs the builder above and fills services.
  engine.scenes.LoadScene(0);
  engine.scenes.ProcessLoads();
  ASSERT_NE(services, nullptr);
  EXPECT_NE(services->GetComponent<game::FirebaseInitializer>(), nullptr);
  EXPECT_NE(services->GetComponent<game::FirebaseAnalyticsHandler>(), nullptr);
  EXPECT_NE(services->GetComponent<game::FirebaseMessagingHandler>(), nullptr);
  EXPECT_NE(services->GetComponent<game::PushNotification>(), nullptr);
  EXPECT_NE(services->GetComponent<game::PluginManager>(), nullptr);
  auto* remote = services->GetComponent<game::FirebaseRemoteConfigHandler>();
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->RemoteData.size(), 21u);
  // Before anything is loaded, lookups already read the offline defaults.
  EXPECT_EQ(remote->GetRemoteDataValueByString("CheckInternet"), "True");
  EXPECT_EQ(remote->GetRemoteDataValueByString("CoolDownTime"), "30");
}

}  // namespace
