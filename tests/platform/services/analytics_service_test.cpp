/*
 * Checks the analytics log from both ends: the JSON lines written to the data folder and the
 * events handed out in memory by TakeEvents. The fixture's clock is set by hand, so times and
 * session gaps are exact. Services built one after another on the same folder stand for successive
 * runs, which is how the tests show that session numbers carry over through the disk.
 */
#include "platform/services/analytics_service.h"

#include "service_data_dir_test.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class AnalyticsServiceTest : public ServiceDataDirTest {
 protected:
  // Every call uses the same folder and clock, so a second call within a test acts as a restart of
  // the game.
  std::unique_ptr<AnalyticsService> Make() { return std::make_unique<AnalyticsService>(dir / "data", Clock()); }

  std::vector<nlohmann::json> Lines(const std::string& file = AnalyticsService::kEventsFileName) {
    std::vector<nlohmann::json> out;
    std::istringstream text(ReadText(dir / "data" / file));
    // A line that is not complete JSON makes parse throw, which fails the test, so a half-written
    // line cannot go unnoticed.
    for (std::string line; std::getline(text, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  static std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : events) names.push_back(event.name);
    return names;
  }
};

TEST_F(AnalyticsServiceTest, WritesOneJsonLinePerEvent) {
  auto analytics = Make();
  now = 4.5;
  analytics->LogEvent("menu_open");
  // Set after the first event and before the second, so only the second line is expected to have a
  // user object.
  analytics->SetUserProperty("sign_up_method", "local");
  now = 7.0;
  analytics->LogEvent("purchase", {{"store", std::string("local")},
                                        {"value", 0.25},
                                        {"count", std::int64_t{3}}});

  const auto lines = Lines();
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":4.5,"session":1,"name":"menu_open","params":{}})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":7.0,"session":1,"name":"purchase",
      "params":{"store":"local","value":0.25,"count":3},"user":{"sign_up_method":"local"}})"));
  // Parameters keep the order they were given in.
  const std::string raw = ReadText(dir / "data" / AnalyticsService::kEventsFileName);
  // The parsed comparison above cannot show order, since the JSON library sorts object keys by
  // default, so the raw text is searched. The menu_open line contains none of these words, so each
  // first hit lies in the purchase line.
  EXPECT_LT(raw.find("store"), raw.find("\"value\""));
  EXPECT_LT(raw.find("\"value\""), raw.find("count"));
}

TEST_F(AnalyticsServiceTest, TakeEventsReturnsTheEventsSinceTheLastTakeInOrder) {
  auto analytics = Make();
  analytics->LogEvent("level_start_1");
  analytics->LogEvent("level_next_1", {{"from", std::string("hud")}});
  const auto first = analytics->TakeEvents();
  EXPECT_EQ(Names(first), (std::vector<std::string>{"level_start_1", "level_next_1"}));
  ASSERT_EQ(first[1].params.size(), 1u);
  EXPECT_EQ(first[1].params[0].name, "from");
  EXPECT_EQ(std::get<std::string>(first[1].params[0].value), "hud");

  analytics->LogEvent("level_start_2");
  // The two events taken earlier must not come back; only the one logged in between is returned,
  // and a further take is empty.
  EXPECT_EQ(Names(analytics->TakeEvents()), (std::vector<std::string>{"level_start_2"}));
  EXPECT_TRUE(analytics->TakeEvents().empty());
}

TEST_F(AnalyticsServiceTest, EventsWhileCollectionIsOffAreDropped) {
  auto analytics = Make();
  analytics->SetAnalyticsCollectionEnabled(false);
  analytics->LogEvent("menu_open");
  EXPECT_TRUE(analytics->TakeEvents().empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(Logged(LogLevel::Debug, "dropped event menu_open"));

  analytics->SetAnalyticsCollectionEnabled(true);
  analytics->LogEvent("app_open");
  // Turning collection on again does not bring back the event dropped while it was off.
  EXPECT_EQ(Names(analytics->TakeEvents()), (std::vector<std::string>{"app_open"}));
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsServiceTest, FullFileIsRotatedAndBothStayBounded) {
  auto analytics = Make();
  analytics->SetMaxFileBytes(300);
  // Forty lines of roughly 60 bytes are about 2400 bytes, far more than two files of 300 can hold,
  // so the file is rotated several times and the earliest events are gone by the end.
  for (int i = 0; i < 40; ++i) analytics->LogEvent("item_selected_" + std::to_string(i));

  const auto data = dir / "data";
  EXPECT_LE(std::filesystem::file_size(data / AnalyticsService::kEventsFileName), 300u);
  EXPECT_LE(std::filesystem::file_size(data / (std::string(AnalyticsService::kEventsFileName) + ".1")), 300u);
  const auto newer = Lines();
  const auto older = Lines(std::string(AnalyticsService::kEventsFileName) + ".1");
  EXPECT_EQ(newer.back()["name"], "item_selected_39");
  // The older file ends with the event just before the first of the current one.
  EXPECT_EQ(older.back()["name"], "item_selected_" + std::to_string(39 - newer.size()));
}

TEST_F(AnalyticsServiceTest, SessionsStartWithEachRunAndAfterTheTimeout) {
  {
    auto analytics = Make();
    EXPECT_EQ(analytics->Session(), 1);
  }
  auto analytics = Make();
  EXPECT_EQ(analytics->Session(), 2);

  analytics->SetSessionTimeoutDuration(60.0);
  analytics->LogEvent("a");
  now = 60.0;
  analytics->LogEvent("b");  // exactly the timeout: same session
  // 60.5 s after the previous event, which is more than the timeout, so this event opens session
  // 3.
  now = 120.5;
  analytics->LogEvent("c");
  std::vector<int> sessions;
  for (const AnalyticsEvent& event : analytics->TakeEvents()) sessions.push_back(event.session);
  EXPECT_EQ(sessions, (std::vector<int>{2, 2, 3}));
  // The session opened by the timeout was stored too, so the next run gets 4 and not 3.
  EXPECT_EQ(Make()->Session(), 4);
}

TEST_F(AnalyticsServiceTest, DamagedSessionFileStartsTheNumberingAgain) {
  std::filesystem::create_directories(dir / "data");
  // Valid JSON with a value of the wrong type, so a check for syntax alone would not catch it.
  WriteText(dir / "data" / AnalyticsService::kSessionFileName, "{\"session\":\"many\"}");
  auto analytics = Make();
  EXPECT_EQ(analytics->Session(), 1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "session numbers start again"));
}

TEST_F(AnalyticsServiceTest, BadInputIsIgnoredWithAWarning) {
  auto analytics = Make();
  analytics->LogEvent("");
  analytics->SetUserProperty("", "x");
  analytics->SetSessionTimeoutDuration(-1.0);
  // The bytes 0xff and 0xfe never occur in valid UTF-8, and the JSON library throws on such text
  // by default when writing. The event must still be kept with its name unchanged, and its line
  // must still parse.
  analytics->LogEvent("bad\xff text", {{"p", std::string("\xfe")}});
  EXPECT_TRUE(Logged(LogLevel::Warning, "an event needs a name"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "user property needs a name"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "session timeout"));
  EXPECT_EQ(Names(analytics->TakeEvents()), (std::vector<std::string>{"bad\xff text"}));
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
