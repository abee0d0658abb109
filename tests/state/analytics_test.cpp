/*
 * Checks the exact text of the analytics event names, then what the handler passes on to the
 * analytics service. The name builders are plain calls that need no engine. The handler test
 * launches the platform services, runs frames until set-up is done, logs events through the
 * handler and reads them back from the service, where names, parameters and their order can be
 * compared.
 */
#include "state/analytics_event_names.h"
#include "state/firebase_analytics_handler.h"

#include "platform/services/analytics_service.h"
#include "state/firebase_initializer.h"
#include "state_services_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using game::AnalyticsEventNames;
using game::FirebaseAnalyticsHandler;

namespace {

constexpr int kCity = 0;
constexpr int kOffRoad = 1;

TEST(AnalyticsEventNamesTest, LevelNamesEndWithTheIndexThenTheDigitOne) {
  // The 1 is appended as text, not added: index 3 gives 31 and index 12 gives 121. Names are
  // compared to the letter, upper and lower case and spaces included.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {AnalyticsEventNames::StartLevel(kCity, 0), "Start_CityLevel_01"},
      {AnalyticsEventNames::StartLevel(kOffRoad, 3), "Start_OffRoadLevel_31"},
      {AnalyticsEventNames::StartLevel(kCity, 12), "Start_CityLevel_121"},
      {AnalyticsEventNames::StartLevel(7, 1), "Start_OffRoadLevel_11"},  // any mode but City is OffRoad
      {AnalyticsEventNames::CompleteLevel(kCity, 9), "Complete_CityLevel_91"},
      {AnalyticsEventNames::CompleteLevel(kOffRoad, 2), "Complete_OffRoadLevel_21"},
      {AnalyticsEventNames::RestartLevel(kOffRoad, 0), "Restart_OffroadLevel_01"},
      {AnalyticsEventNames::NextLevel(kCity, 0), "Next_CityLevel_01"},
      {AnalyticsEventNames::NextLevel(kOffRoad, 4), "Next_OffroadLevel_41"},
      {AnalyticsEventNames::HomeLevel(kOffRoad, 10), "Home_OffroadLevel_101"},
      {AnalyticsEventNames::UnlockLevelByRewarded(kCity, 2), "Unlock_CityLevel_21_ByRewarded"},
      {AnalyticsEventNames::UnlockLevelByRewarded(kOffRoad, 0), "Complete_OffRoadLevel_01_ByRewarded"},
      {AnalyticsEventNames::SelectBus(3), "SelectBus_3"},
      {AnalyticsEventNames::TryBus(0), "TryBus_0"},
      {AnalyticsEventNames::SelectWeather("Snow"), "Select_Snow_Weather"},
      {AnalyticsEventNames::UnlockWeatherWithCoins("Night"), "Unlock_ Night_Weather_WithCoins"},
      {AnalyticsEventNames::WatchAdForWeather("Rainy"), "WatchAD for Rainy_Weather"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

class AnalyticsHandlerTest : public game_test::StateServicesTest {
 protected:
  static void Build(engine::GameObject& services) {
    services.AddComponent<game::FirebaseInitializer>();
    // The sign-up method is set while the object is built, so that it is in place when set-up
    // sends it as a user property.
    services.AddComponent<FirebaseAnalyticsHandler>()->signUpMethod = "Guest";
  }
  // Reading takes the events out, so each call returns only what was logged since the one before.
  std::vector<engine::AnalyticsEvent> Events() { return services->analytics().TakeEvents(); }
  static std::string Text(const engine::AnalyticsParameter& p) { return std::get<std::string>(p.value); }
};

TEST_F(AnalyticsHandlerTest, OwnEventsWaitForSetUpThenCarryTheirParametersInOrder) {
  Launch(Build);
  FirebaseAnalyticsHandler& handler = *FirebaseAnalyticsHandler::Instance();
  handler.LogFirebaseEvent("too_early");
  EXPECT_TRUE(Events().empty());

  Frames(3);
  ASSERT_TRUE(handler.isInitialized);
  EXPECT_EQ(services->analytics().UserProperties().at("sign_up_method"), "Guest");
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "Firebase Analytics initialized."));
  // Drops whatever set-up itself sent, so the count of five below covers this test's events alone.
  Events();

  handler.LogFirebaseEvent("plain");
  handler.LogFirebaseEvent("one", "level", "3");
  // The keys are not in alphabetical order, so the check on z before a would fail if the pairs
  // were kept in a sorted map.
  handler.LogFirebaseEvent("table", FirebaseAnalyticsHandler::Parameters{{"z", "1"}, {"a", "2"}});
  // Three pairs are given but the count of 2 caps them, so n2 is left out.
  handler.LogFirebaseEvent_Group("group", 2, {"n0", "n1", "n2"}, {"v0", "v1", "v2"});
  // Two names and one value make a single full pair, whatever the count asks for.
  handler.LogFirebaseEvent_Group("short", 5, {"n0", "n1"}, {"v0"});
  const std::vector<engine::AnalyticsEvent> events = Events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].name, "plain");
  EXPECT_TRUE(events[0].params.empty());
  ASSERT_EQ(events[1].params.size(), 1u);
  EXPECT_EQ(events[1].params[0].name, "level");
  EXPECT_EQ(Text(events[1].params[0]), "3");
  ASSERT_EQ(events[2].params.size(), 2u);
  EXPECT_EQ(events[2].params[0].name, "z");
  EXPECT_EQ(events[2].params[1].name, "a");
  ASSERT_EQ(events[3].params.size(), 2u);
  EXPECT_EQ(Text(events[3].params[1]), "v1");
  // More asked for than there are pairs: the pairs that exist, and a warning.
  ASSERT_EQ(events[4].params.size(), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "LogFirebaseEvent_Group: short asks for 5 parameters but has 1"));
}

}  // namespace
