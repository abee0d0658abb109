/*
 * Checks how colour tags in a string become runs of coloured text, and that Text applies this only
 * while richText is on. Parse returns the text without its recognised tags, plus the runs; in each
 * case the run texts joined together give that plain text.
 */
#include "platform/ui/rich_text.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A grey that no tag in the cases produces, so a run in the base colour cannot be mistaken for a
// tagged one.
constexpr glm::vec4 kBase{0.2f, 0.2f, 0.2f, 1.f};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kYellow{1, 1, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
// The alpha of the hex value ff000080: 80 in hex is 128 of 255.
const glm::vec4 kHalfRed{1, 0, 0, 128 / 255.f};

// plain and runs are the expected results; input is parsed with kBase as the colour outside any
// tag.
struct RichCase {
  const char* name;
  std::string input;
  std::string plain;
  std::vector<TextRun> runs;
};

TEST(UiRichText, ParsesColourTagsIntoRuns) {
  // A tag that is not understood stays in the text, and an unknown colour name opens nothing, so
  // its closing tag stays too. Closing a nested tag returns to the colour around it, not to the
  // base. Runs merge by resulting colour, so "red" and "#FF0000" side by side form one run. After
  // a stray '<' the next character can still begin a valid tag.
  const RichCase cases[] = {
      {"no tags", "Level 3", "Level 3", {{"Level 3", kBase}}},
      {"empty", "", "", {}},
      {"named colour", "<color=red>Hi</color> there", "Hi there", {{"Hi", kRed}, {" there", kBase}}},
      {"six-digit hex", "<color=#00FF00>go</color>", "go", {{"go", kGreen}}},
      {"eight-digit hex with alpha", "<color=#ff000080>dim</color>", "dim", {{"dim", kHalfRed}}},
      {"quoted value, any case", "<COLOR=\"Red\">x</Color>", "x", {{"x", kRed}}},
      {"nested tags restore the outer colour",
       "<color=white>You <color=yellow>got</color>!</color>",
       "You got!",
       {{"You ", kWhite}, {"got", kYellow}, {"!", kWhite}}},
      {"the reward line, over two lines",
       "<color=white>You got</color>\n<color=yellow>5 Coins</color>!",
       "You got\n5 Coins!",
       {{"You got", kWhite}, {"\n", kBase}, {"5 Coins", kYellow}, {"!", kBase}}},
      {"an unclosed tag colours to the end", "a<color=red>open", "aopen", {{"a", kBase}, {"open", kRed}}},
      {"neighbours of one colour merge", "<color=red>a</color><color=#FF0000>b</color>", "ab", {{"ab", kRed}}},
      {"unknown colour name stays as text",
       "<color=gold>x</color>",
       "<color=gold>x</color>",
       {{"<color=gold>x</color>", kBase}}},
      {"bad hex stays as text", "<color=#12345>x", "<color=#12345>x", {{"<color=#12345>x", kBase}}},
      {"a close with nothing open stays as text", "a</color>b", "a</color>b", {{"a</color>b", kBase}}},
      {"other tags stay as text", "<b>bold</b>", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"a '<' never closed", "<color=red>1 < 2", "1 < 2", {{"1 < 2", kRed}}},
      {"a tag right after a stray '<'", "<<color=red>x", "<x", {{"<", kBase}, {"x", kRed}}},
  };
  for (const RichCase& c : cases) {
    const RichTextResult r = RichText::Parse(c.input, kBase);
    EXPECT_EQ(r.plain, c.plain) << c.name;
    // Must end the test on a mismatch, because the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(r.runs.size(), c.runs.size()) << c.name;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(r.runs[i].text, c.runs[i].text) << c.name << ", run " << i;
      // Channels are compared with a tolerance, since hex digits become fractions such as 128/255.
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.runs[i].color[k], c.runs[i].color[k], 1e-6f) << c.name << ", run " << i;
    }
  }
}

TEST(UiRichText, TextShowsTagsOnlyWhenRichTextIsOff) {
  Engine e;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  text->text = "<color=yellow>120</color> coins";
  EXPECT_EQ(text->PlainText(), "120 coins");
  // One run for the yellow "120" and one for " coins" in the text's own colour.
  EXPECT_EQ(text->Runs().size(), 2u);
  // The switch takes effect on the next call: the tags now show, and the whole string is a single
  // run in the text's colour.
  text->richText = false;
  EXPECT_EQ(text->PlainText(), text->text);
  ASSERT_EQ(text->Runs().size(), 1u);
  EXPECT_EQ(text->Runs()[0].color, text->color);
}

}  // namespace
}  // namespace engine
