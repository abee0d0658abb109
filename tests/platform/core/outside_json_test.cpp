/*
 * Checks the parser for JSON that comes from outside the program: it returns either a value or a
 * short reason for refusing, and it limits how deeply the text may nest.
 */
#include "platform/core/outside_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nested(3) is "[[[]]]": valid JSON, so only its depth can get it refused.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(OutsideJsonTest, AcceptsOrdinaryTextAndRefusesEachKindOfBadInputWithAReason) {
  const auto good = engine::ParseOutsideJson(R"({"cmd":"frames","count":3,"list":[1,2.5,"x"]})");
  ASSERT_TRUE(good.value.has_value()) << good.error;
  EXPECT_EQ((*good.value)["count"], 3);

  struct Case {
    std::string text;
    std::string reason;
  };
  // The text with the NUL is built with an explicit length, as it would otherwise end at the NUL
  // and look valid.
  const Case cases[] = {
      {R"({"cmd":"frames","count":1e400})", "out of range"},
      {R"({"x":-1e999})", "out of range"},
      {std::string("{\"cmd\":\"x\"}\0{\"y\":1}", 20), "NUL"},
      {Nested(100000), "deeper than 64"},
      {R"({"cmd":)", "parse"},
      {"", "parse"},
  };
  for (const Case& c : cases) {
    const auto parsed = engine::ParseOutsideJson(c.text);
    EXPECT_FALSE(parsed.value.has_value()) << c.text.substr(0, 40);
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text.substr(0, 40) << " -> " << parsed.error;
  }
}

TEST(OutsideJsonTest, ARefusalIsOneShortLineWhateverTheTextHolds) {
  // An unterminated text of a megabyte, with control bytes: the parser's own
  // message would quote all of it.
  const auto parsed = engine::ParseOutsideJson("{\"a\": \"" + std::string(1 << 20, 'x') + "\n\x01");
  ASSERT_FALSE(parsed.value.has_value());
  EXPECT_LE(parsed.error.size(), 210u);
  EXPECT_EQ(parsed.error.find_first_of("\n\x01"), std::string::npos) << parsed.error;
}

TEST(OutsideJsonTest, TheDepthLimitIsInclusive) {
  EXPECT_TRUE(engine::ParseOutsideJson(Nested(64)).value.has_value());
  EXPECT_FALSE(engine::ParseOutsideJson(Nested(65)).value.has_value());
  // The second argument replaces the limit of 64: with 3, depth 3 passes and 4 is refused.
  EXPECT_TRUE(engine::ParseOutsideJson(Nested(3), 3).value.has_value());
  EXPECT_FALSE(engine::ParseOutsideJson(Nested(4), 3).value.has_value());
}

}  // namespace
