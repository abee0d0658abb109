/*
 * Checks how the handler answers lookups from its list, and how setting texts are parsed. The
 * tests assign RemoteData directly and call the lookups at once, with no launch, fetch or frames
 * between. Failures show in two places, the answer itself and the error lines in the engine's log,
 * which Errors() collects. The last test covers the strict text parsing by itself, without a
 * handler.
 */
#include "state/firebase_remote_config_handler.h"

#include "platform/core/engine.h"
#include "state/remote_value_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::FirebaseRemoteConfigHandler;
using game::remoteData;

namespace {

// Leaves defaultvalue unset: a failed lookup answers the fixed word "default", not the entry's own
// default.
remoteData Entry(std::string key, std::string value, remoteData::Type type = remoteData::Type::Bool) {
  remoteData entry;
  entry.key = std::move(key);
  entry.value = std::move(value);
  entry.valueType = type;
  return entry;
}

// Lookups need no services: a handler with a list, and the engine's log.
class RemoteSettingsLookupTest : public ::testing::Test {
 protected:
  RemoteSettingsLookupTest() { engine.log.echo = false; }

  // Taking the lines also removes them from the log, so each call reports only the errors since
  // the last one. The loops below depend on that when they expect exactly one error per case.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine.log.TakeLines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  // Declared before the handler so that it is constructed first and destroyed last.
  engine::Engine engine;
  FirebaseRemoteConfigHandler handler;
};

TEST_F(RemoteSettingsLookupTest, KeyMatchesWithoutCaseAndValueIsTrimmed) {
  handler.RemoteData = {Entry("BannerTopLeft", "  True \n"), Entry("CoolDownTime", "30", remoteData::Type::Number)};
  EXPECT_EQ(handler.GetRemoteDataValueByString("bannertopleft"), "True");
  EXPECT_EQ(handler.GetRemoteDataValueByString("BANNERTOPLEFT"), "True");
  EXPECT_EQ(handler.GetRemoteDataValueByIndex(1), "30");
  EXPECT_TRUE(Errors().empty());
}

// The error quotes the key as the caller wrote it: asking for "a" finds the entry "A", yet the
// message says 'a'. Comparing with a list of one also proves that no second error is logged.
TEST_F(RemoteSettingsLookupTest, EveryFailedLookupAnswersDefaultWithAnError) {
  struct Case {
    std::vector<remoteData> list;
    std::string key;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{Entry("A", "True")}, "", "GetRemoteDataValueByString: Key is null or empty."},
      {{}, "A", "GetRemoteDataValueByString: RemoteData array is null or empty."},
      {{Entry("A", "True")}, "B", "GetRemoteDataValueByString: Key 'B' not found."},
      {{Entry("A", "")}, "A", "GetRemoteDataValueByString: Value for key 'A' is empty. Returning default."},
      {{Entry("A", " \t ")}, "a", "GetRemoteDataValueByString: Value for key 'a' is empty. Returning default."},
  };
  for (const Case& c : cases) {
    handler.RemoteData = c.list;
    EXPECT_EQ(handler.GetRemoteDataValueByString(c.key), "default") << c.error;
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
  }
}

TEST_F(RemoteSettingsLookupTest, IndexLookupFailuresAnswerDefault) {
  handler.RemoteData = {};
  EXPECT_EQ(handler.GetRemoteDataValueByIndex(0), "default");
  EXPECT_EQ(Errors(), std::vector<std::string>{"GetRemoteDataValueByIndex: RemoteData array is null or empty."});

  handler.RemoteData = {Entry("A", "x"), Entry("B", "  "), Entry("C", "y")};
  // The indexes just outside a list of three, whose valid range is 0 to 2.
  for (int index : {-1, 3}) {
    EXPECT_EQ(handler.GetRemoteDataValueByIndex(index), "default");
    EXPECT_EQ(Errors(), std::vector<std::string>{"GetRemoteDataValueByIndex: Index " + std::to_string(index) +
                                                 " out of range (0 to 2)."});
  }
  EXPECT_EQ(handler.GetRemoteDataValueByIndex(1), "default");
  EXPECT_EQ(Errors(), std::vector<std::string>{"At GetRemoteDataValueByIndex: Value at index 1 is empty. Returning default."});
}

// The two rules differ in what an unclear value means. An ordinary switch is on only if the
// trimmed text is "True", while "AppOpen" is off only if it is "False". So "false" in lower case
// turns the first off but leaves the second on.
TEST_F(RemoteSettingsLookupTest, SwitchIsOnOnlyForExactTrueAndAppOpenOffOnlyForExactFalse) {
  struct Case {
    std::string value;
    bool on;
    bool appOpenOn;
  };
  // An empty value reads "default": an ordinary switch off, app-open on.
  const std::vector<Case> cases = {
      {"True", true, true},     {"true", false, true},    {"TRUE", false, true},
      {" True ", true, true},   {"False", false, false},  {"false", false, true},
      {"default", false, true}, {"", false, true},        {"1", false, true},
  };
  for (const Case& c : cases) {
    handler.RemoteData = {Entry("InterSelectBus", c.value), Entry("AppOpen", c.value)};
    EXPECT_EQ(handler.IsRemoteSwitchOn("InterSelectBus"), c.on) << "'" << c.value << "'";
    EXPECT_EQ(handler.IsRemoteSwitchOn("AppOpen"), c.appOpenOn) << "'" << c.value << "'";
  }
  // With no list the lookup has nothing to find, and the two rules again give opposite answers.
  handler.RemoteData = {};
  EXPECT_FALSE(handler.IsRemoteSwitchOn("InterSelectBus"));
  EXPECT_TRUE(handler.IsRemoteSwitchOn("AppOpen"));
}

// Zero stands for text that is no usable number. "inf" is included because common number parsers
// accept it, and it would make a wait that never ends.
TEST_F(RemoteSettingsLookupTest, CoolDownReadsZeroWhenItDoesNotParse) {
  for (const auto& [value, seconds] : std::vector<std::pair<std::string, float>>{
           {"30", 30.f}, {"12.5", 12.5f}, {"abc", 0.f}, {"", 0.f}, {"inf", 0.f}}) {
    handler.RemoteData = {Entry("CoolDownTime", value, remoteData::Type::Number)};
    EXPECT_FLOAT_EQ(handler.GetRemoteFloat("CoolDownTime"), seconds) << value;
  }
}

// Walks the entries whose key matches: "Mode" holds only spaces and is passed over, then "mode"
// with "FAST" settles the answer. "MODE" with "slow" is never reached, so asking for "slow" fails.
TEST_F(RemoteSettingsLookupTest, KeyMatchValueSkipsEmptyEntriesAndIgnoresCase) {
  handler.RemoteData = {Entry("Mode", "  "), Entry("mode", "FAST"), Entry("MODE", "slow")};
  EXPECT_TRUE(handler.IsKeyMatchValue("MoDe", "fast"));
  EXPECT_FALSE(handler.IsKeyMatchValue("Mode", "slow"));  // the first entry with a value decides
  EXPECT_FALSE(handler.IsKeyMatchValue("", "fast"));
  EXPECT_FALSE(handler.IsKeyMatchValue("Other", "fast"));
  handler.RemoteData = {};
  EXPECT_FALSE(handler.IsKeyMatchValue("Mode", "fast"));
  EXPECT_EQ(FirebaseRemoteConfigHandler::GetNormalizedKey("Admob_Banner_0_ANDROID"), "admob_banner_0_android");
}

// Surrounding spaces and letter case are forgiven, but the whole remaining text has to be valid:
// "truely" and "12abc" fail although they begin well.
TEST(RemoteValueTextTest, TypedTextsParseStrictly) {
  using game::RemoteValueText;
  EXPECT_EQ(RemoteValueText::ParseBool(" TRUE "), true);
  EXPECT_EQ(RemoteValueText::ParseBool("false"), false);
  for (const char* bad : {"1", "0", "yes", "", "  ", "truely"}) EXPECT_FALSE(RemoteValueText::ParseBool(bad)) << bad;
  // A leading plus and an exponent are allowed: 2e3 is 2 * 1000 = 2000.
  EXPECT_EQ(RemoteValueText::ParseNumber(" +2e3 "), 2000.0);
  EXPECT_EQ(RemoteValueText::ParseNumber("-1.5"), -1.5);
  // "1e999" is beyond the range of a double, and "nan" and "inf" are not finite, so they are
  // refused like plain letters.
  for (const char* bad : {"abc", "", "12abc", "nan", "inf", "1e999", "+-1", "0x10"})
    EXPECT_FALSE(RemoteValueText::ParseNumber(bad)) << bad;
  // The number is written without padding zeros, and a whole number gets no decimal point.
  EXPECT_EQ(RemoteValueText::NumberText(12.5), "12.5");
  EXPECT_EQ(RemoteValueText::NumberText(30.0), "30");
}

}  // namespace
