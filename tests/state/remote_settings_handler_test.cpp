/*
 * Runs the remote settings handler inside a real engine launch, with the service's answers
 * scripted, and checks which value each entry ends up with. A Prepare step sets the server values
 * and fail mode, a Builder then adds the start-up check and the handler with its entry table, and
 * stepping frames lets the fetch run to its end. Results are read back through the handler's
 * instance, its events and the captured log. Listeners on the static events go in before Launch,
 * while anything that needs the live handler has to come after it.
 */
#include "state/firebase_remote_config_handler.h"

#include "platform/services/remote_config_service.h"
#include "scenes/remote_services_builder.h"
#include "state/ads_debug.h"
#include "state/firebase_initializer.h"
#include "state_services_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogLevel;
using engine::RemoteFailMode;
using game::FirebaseRemoteConfigHandler;
using game::remoteData;
using Type = game::remoteData::Type;
using Values = engine::RemoteConfig::Values;

namespace {

// The value starts equal to the default, so a lookup alone cannot tell an untouched entry from one
// that fell back. A test that needs the difference overwrites value afterwards.
remoteData Entry(std::string key, Type type, std::string defaultValue) {
  remoteData entry;
  entry.key = std::move(key);
  entry.valueType = type;
  entry.defaultvalue = defaultValue;
  entry.value = defaultValue;
  return entry;
}

// Two overloads share the name Handler: with a list it returns a builder for Launch, without
// arguments it returns the running instance.
class RemoteSettingsTest : public game_test::StateServicesTest {
 protected:
  // The start-up check and the handler with this list and defaults table.
  static Builder Handler(std::vector<remoteData> entries, FirebaseRemoteConfigHandler::Defaults dict = {}) {
    // Both tables are captured by copy because the scene callback runs the builder after these
    // parameters are gone.
    return [entries, dict](engine::GameObject& services) {
      services.AddComponent<game::FirebaseInitializer>();
      auto* handler = services.AddComponent<FirebaseRemoteConfigHandler>();
      // Filling the tables here, while the scene loads, puts them in place before the first frame
      // is stepped.
      handler->RemoteData = entries;
      handler->dict = dict;
    };
  }
  // Launch calls this before the boot scene loads, so the override is already there when the
  // handler first asks.
  static Prepare Server(Values values, RemoteFailMode fail = RemoteFailMode::None) {
    return [values, fail](engine::PlatformServices& s) { s.remoteConfig().SetOverride(values, fail); };
  }
  // The instance is dereferenced unchecked, so call this, and Value below, only after a Launch has
  // built the handler.
  static FirebaseRemoteConfigHandler& Handler() { return *FirebaseRemoteConfigHandler::Instance(); }
  static std::string Value(std::string_view key) { return Handler().GetRemoteDataValueByString(key); }
};

TEST_F(RemoteSettingsTest, OfflineFreshInstallTakesEveryDefaultAndAnnouncesOnce) {
  auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
  auto failed = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigFailed);
  Launch(scenes::AddRemoteServices, {}, /*offline=*/true);
  // This event belongs to the handler object, so it can be counted only once Launch has created
  // it. Launch steps no frames, so nothing has been announced yet.
  auto sceneUpdated = Count(Handler().onRemoteConfigUpdated);
  EXPECT_FALSE(FirebaseRemoteConfigHandler::Isinitialized);
  Frames(10);

  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  // The size is asserted first because the loop below would pass on an empty list.
  ASSERT_EQ(Handler().RemoteData.size(), 21u);
  for (const remoteData& entry : Handler().RemoteData) EXPECT_EQ(entry.value, entry.defaultvalue) << entry.key;
  EXPECT_TRUE(Handler().IsRemoteSwitchOn("AppOpen"));
  EXPECT_TRUE(Handler().IsRemoteSwitchOn("CheckInternet"));
  EXPECT_TRUE(Handler().IsRemoteSwitchOn("InterLevelComplete"));
  EXPECT_FLOAT_EQ(Handler().GetRemoteFloat("CoolDownTime"), 30.f);
  EXPECT_EQ(*updated, 1);
  EXPECT_EQ(*sceneUpdated, 1);
  // A failed fetch raises both events: failure for the fetch itself, and updated because the
  // defaults have been put in place.
  EXPECT_EQ(*failed, 1);
  EXPECT_TRUE(Logged(LogLevel::Debug, "Fetch failed for unknown reason"));
  EXPECT_TRUE(Logged(LogLevel::Debug, "Key 'AppOpen' not found in Remote Config \xE2\x80\x94 using default: True"));

  // A later request changes nothing and announces nothing.
  Handler().CheckInitilization();
  Frames(10);
  EXPECT_EQ(*updated, 1);
  EXPECT_EQ(*sceneUpdated, 1);
}

TEST_F(RemoteSettingsTest, CopyStepChecksTypesAndTakesValuesBySource) {
  // server is the raw remote text, stored is what the copy step leaves in the entry, and lookup is
  // what a caller gets for the key.
  struct Case {
    const char* key;
    Type type;
    const char* server;
    const char* stored;
    const char* lookup;
  };
  // Bool text is trimmed and its case normalised, so " FALSE " is stored as "False", while "1" is
  // refused. Numbers are rewritten, "12.50" becoming "12.5". Strings are stored untouched, yet a
  // blank one still counts as empty on lookup. An empty stored value yields the literal "default",
  // not the entry's own "fallback".
  const std::vector<Case> cases = {
      {"BoolLower", Type::Bool, "true", "True", "True"},
      {"BoolUpper", Type::Bool, " FALSE ", "False", "False"},
      {"BoolNumber", Type::Bool, "1", "", "default"},
      {"BoolEmpty", Type::Bool, "", "", "default"},
      {"BoolSpaces", Type::Bool, "   ", "", "default"},
      {"NumberText", Type::Number, "12.50", "12.5", "12.5"},
      {"NumberLetters", Type::Number, "abc", "", "default"},
      {"StringLower", Type::String, "true", "true", "true"},
      {"StringSpaces", Type::String, "  ", "  ", "default"},
  };
  std::vector<remoteData> entries;
  Values server{{"appopen", "False"}};  // a different case still finds "AppOpen"
  for (const Case& c : cases) {
    entries.push_back(Entry(c.key, c.type, "fallback"));
    server[c.key] = c.server;
  }
  entries.push_back(Entry("AppOpen", Type::Bool, "True"));
  // On neither the server nor the defaults table, so the entry's own default has to survive.
  entries.push_back(Entry("Missing", Type::Bool, "True"));
  // The defaults table gives this key a different text, which shows below that the entry's default
  // wins over the registered one.
  entries.push_back(Entry("DictOnly", Type::String, "entry default"));

  Launch(Handler(entries, {{"DictOnly", "registered default"}}), Server(server));
  Frames(10);
  ASSERT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);

  for (const Case& c : cases) {
    const remoteData* entry = nullptr;
    for (const remoteData& e : Handler().RemoteData)
      if (e.key == c.key) entry = &e;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, c.stored) << c.key;
    EXPECT_EQ(Value(c.key), c.lookup) << c.key;
  }
  for (const char* key : {"BoolNumber", "BoolEmpty", "BoolSpaces"})
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("Type mismatch for key '") + key +
                                            "': Expected Bool, got incompatible value. Using empty."));
  EXPECT_TRUE(Logged(LogLevel::Error, "Type mismatch for key 'NumberLetters': Expected Number, got incompatible value. Using empty."));
  EXPECT_TRUE(Logged(LogLevel::Error, "GetRemoteDataValueByString: Value for key 'StringSpaces' is empty. Returning default."));
  EXPECT_TRUE(Logged(LogLevel::Debug, "Fetched value for key 'BoolLower': True (from server)"));

  EXPECT_EQ(Value("AppOpen"), "False");
  EXPECT_FALSE(Handler().IsRemoteSwitchOn("AppOpen"));
  // The String entry keeps lowercase "true" and does not count as on, although the same server
  // text in a Bool entry becomes "True".
  EXPECT_FALSE(Handler().IsRemoteSwitchOn("StringLower"));
  EXPECT_EQ(Value("Missing"), "True");
  EXPECT_EQ(Value("DictOnly"), "entry default");
  EXPECT_TRUE(Logged(LogLevel::Error, "Key 'DictOnly' found only in defaults \xE2\x80\x94 using default: entry default"));
}

// Both launches use the same data folder, so the second acts as the next run of one install. The
// entry default is "True", so reading "False" offline can only come from the values kept by the
// first run.
TEST_F(RemoteSettingsTest, OfflineRunUsesTheValuesActivatedByAnEarlierRun) {
  const std::vector<remoteData> entries = {Entry("InterSelectBus", Type::Bool, "True")};
  Launch(Handler(entries), Server({{"InterSelectBus", "false"}}));
  Frames(10);
  EXPECT_EQ(Value("InterSelectBus"), "False");
  Quit();

  Launch(Handler(entries), {}, /*offline=*/true);
  Frames(10);
  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(Value("InterSelectBus"), "False");
  // Activated values are still reported as coming from the server, even though this run never
  // reached it.
  EXPECT_TRUE(Logged(LogLevel::Debug, "Fetched value for key 'InterSelectBus': False (from server)"));
}

TEST_F(RemoteSettingsTest, FailedFetchAnnouncesFailureAndFallsBackToDefaults) {
  struct Case {
    RemoteFailMode mode;
    const char* line;
    const char* taskLine;
  };
  // Error and Canceled share the handler's line and differ in the task line; Throttled is the
  // reverse. The throttled text stops before the time, which varies.
  for (const Case& c : {Case{RemoteFailMode::Error, "Fetch failed for unknown reason", "Fetch encountered an error."},
                        Case{RemoteFailMode::Throttled, "Fetch throttled until ", "Fetch encountered an error."},
                        Case{RemoteFailMode::Canceled, "Fetch failed for unknown reason", "Fetch canceled."}}) {
    // Listeners from earlier passes stay registered until TearDown, so each pass makes fresh
    // counters and reads only those.
    auto failed = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigFailed);
    auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
    Launch(Handler({Entry("CoolDownTime", Type::Number, "30")}), Server({{"CoolDownTime", "5"}}, c.mode));
    Frames(10);
    EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized) << c.line;
    // The override holds "5" in every mode, so "30" shows that a failed fetch lets no server value
    // through.
    EXPECT_EQ(Value("CoolDownTime"), "30") << c.line;
    EXPECT_EQ(*failed, 1) << c.line;
    EXPECT_EQ(*updated, 1) << c.line;
    EXPECT_TRUE(Logged(LogLevel::Debug, c.taskLine)) << c.line;
    EXPECT_TRUE(Logged(LogLevel::Debug, c.line));
    Quit();
  }
}

TEST_F(RemoteSettingsTest, PendingFetchKeepsSceneValuesUntilItEnds) {
  auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
  remoteData entry = Entry("InterGamePause", Type::Bool, "True");
  // Differs from both the default and the server value, so the check below can tell that nothing
  // has been written yet.
  entry.value = "scene value";
  Launch(Handler({entry}), Server({{"InterGamePause", "False"}}, RemoteFailMode::Pending));
  Frames(30);
  EXPECT_FALSE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(*updated, 0);
  EXPECT_EQ(Value("InterGamePause"), "scene value");

  // Changing the mode during the run lets the waiting fetch complete; the handler is not asked
  // again.
  services->remoteConfig().SetOverride(Values{{"InterGamePause", "False"}}, RemoteFailMode::None);
  Frames(10);
  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(Value("InterGamePause"), "False");
  EXPECT_EQ(*updated, 1);
}

TEST_F(RemoteSettingsTest, RequestsAndKeysArrivingDuringTheFetchStillLoadOnce) {
  auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
  Launch(Handler({Entry("TwoBanners", Type::Bool, "False")}, {{"Admob_AppOpen_ANDROID0", "unit-0"}}),
         Server({{"TwoBanners", "True"}}));
  Frames(1);  // the fetch has been asked for
  Handler().CheckInitilization();
  // The key is new, so the caller gets its current value back, while the third argument is
  // registered as the default.
  EXPECT_EQ(Handler().AddOrUpdateKey("Admob_Banner_0_ANDROID", "current", "banner-default"), "current");
  Frames(10);

  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(*updated, 1);
  EXPECT_EQ(Value("TwoBanners"), "True");
  EXPECT_TRUE(Logged(LogLevel::Debug, "Remote Config initialisation already under way"));
  EXPECT_TRUE(Logged(LogLevel::Debug, "Key added to Remote Config: Admob_Banner_0_ANDROID"));

  // The key added and the defaults table are both registered; neither wiped the other.
  const engine::RemoteConfigService& service = services->remoteConfig();
  EXPECT_EQ(service.GetValue("Admob_AppOpen_ANDROID0").value, "unit-0");
  EXPECT_EQ(service.GetValue("Admob_Banner_0_ANDROID").value, "banner-default");
  // Keys match without regard to case. The known key now returns its registered "banner-default"
  // and ignores "other", and the log shows the spelling first used.
  EXPECT_EQ(Handler().AddOrUpdateKey("admob_banner_0_android", "current", "other"), "banner-default");
  EXPECT_TRUE(Logged(LogLevel::Debug, "Already have this key: Admob_Banner_0_ANDROID"));
}

TEST_F(RemoteSettingsTest, DebugLinesNeedTheAdFacadesDebugModeButErrorsDoNot) {
  // SetUp turns the facade's debug mode on, so it has to be switched off before Launch.
  game::AdsDebug::SetFacadeDebugMode(false);
  Launch(Handler({Entry("A", Type::Bool, "True")}), {}, /*offline=*/true);
  Frames(10);
  EXPECT_TRUE(FirebaseRemoteConfigHandler::Isinitialized);
  EXPECT_EQ(Value("Unknown"), "default");
  int debugLines = 0;
  // Matching on "Fetch" also covers the "Fetched value" lines, so both the failure and the per-key
  // messages must be absent.
  for (const engine::LogLine& line : Lines())
    if (line.level == LogLevel::Debug && line.text.find("Fetch") != std::string::npos) ++debugLines;
  EXPECT_EQ(debugLines, 0);
  EXPECT_TRUE(Logged(LogLevel::Error, "GetRemoteDataValueByString: Key 'Unknown' not found."));
}

TEST_F(RemoteSettingsTest, SecondHandlerGoesAndTheFirstStays) {
  auto updated = CountStatic(FirebaseRemoteConfigHandler::OnRemoteConfigUpdated);
  Launch([](engine::GameObject& services) {
    // Handler is static, so the lambda can call it without a capture. The builder it returns is
    // run at once on the scene's own object.
    Handler({Entry("A", Type::Bool, "True")})(services);
    auto* other = engine::GameObject::Create("Other Services");
    other->AddComponent<FirebaseRemoteConfigHandler>();
  }, {}, /*offline=*/true);
  // Taken before any frame is stepped, so the later comparison shows that the instance was not
  // swapped.
  FirebaseRemoteConfigHandler* first = FirebaseRemoteConfigHandler::Instance();
  Frames(10);
  EXPECT_EQ(engine->FindObjectsOfType<FirebaseRemoteConfigHandler>().size(), 1u);
  EXPECT_EQ(FirebaseRemoteConfigHandler::Instance(), first);
  EXPECT_EQ(first->gameObject().name, "Services");
  // The event is static and would count both handlers, so one call means the second announced
  // nothing.
  EXPECT_EQ(*updated, 1);
}

}  // namespace
