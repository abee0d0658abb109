// The road-sign table: the shipped file names every sign with a picture the
// game draws and a line for the pop-up; a bad entry is skipped and named.

#include "platform/core/engine.h"
#include "platform/ui/sprite_painters.h"
#include "render/pictures/game_pictures.h"
#include "scenes/asset_paths.h"
#include "scenes/road_sign_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

using nlohmann::json;

// Reads the shipped file through the same loader and parser the game's scenes namespace offers,
// then checks each entry against the pictures actually registered.
TEST(RoadSignTable, TheShippedTableNamesEverySignWithAPictureAndALine) {
  engine::Engine e;
  // Echo is off, yet the lines are still kept: TakeLines below hands them over.
  e.log.echo = false;
  const auto data = scenes::LoadDataFile(scenes::kRoadSignsFile);
  ASSERT_TRUE(data);
  const scenes::RoadSignTable table = scenes::ReadRoadSignTable(*data, scenes::kRoadSignsFile);
  engine::SpritePainters painters;
  game::RegisterGamePictures(painters);
  std::set<std::string> sprites;
  for (const scenes::RoadSignEntry& sign : table) {
    EXPECT_TRUE(painters.Has(sign.sprite)) << sign.sprite;
    EXPECT_FALSE(sign.message.empty()) << sign.sprite;
    // A set drops repeats, so two signs sharing one picture would leave it smaller than the table
    // and fail the size check.
    sprites.insert(sign.sprite);
  }
  EXPECT_EQ(sprites.size(), table.size()) << "each sign has its own picture";
  EXPECT_EQ(table[11].message, "Speed camera ahead: keep under 60 km/h");
  EXPECT_EQ(table[0].board, scenes::SignBoard::Turn);
  // A skipped entry is logged, so any line at Warning or above fails the test.
  for (const engine::LogLine& line : e.log.TakeLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST(RoadSignTable, BadEntriesAreSkippedNamingWhatIsWrong) {
  // Sign numbers are used directly as indexes: "sign" 2 lands in table[2].
  const json good = {{"sign", 2}, {"sprite", "sign_animals"}, {"message", "Animals"}, {"board", "Warning"}};
  struct Case {
    const char* what;
    json entry;
    const char* logged;
  };
  // Apart from the last, each case breaks one field of an entry. The last repeats a valid entry,
  // so only the repetition can be at fault.
  const Case cases[] = {
      {"a number past the table", {{"sign", 13}, {"sprite", "s"}, {"message", "m"}, {"board", "Turn"}}, "\"sign\" must be"},
      {"no number", {{"sprite", "s"}, {"message", "m"}, {"board", "Turn"}}, "\"sign\" must be"},
      {"an unknown board", {{"sign", 3}, {"sprite", "s"}, {"message", "m"}, {"board", "Round"}}, "\"board\""},
      {"a message that is no text", {{"sign", 3}, {"sprite", "s"}, {"message", 4}, {"board", "Turn"}}, "\"message\""},
      {"the same sign twice", good, "listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine e;
    e.log.echo = false;
    const scenes::RoadSignTable table = scenes::ReadRoadSignTable(json{{"signs", {good, c.entry}}}, "signs.json");
    EXPECT_EQ(table[2].message, "Animals") << "the good entry stays";
    // Sign 3 has no good entry in any case: it is either not listed or listed with a bad board or
    // message.
    EXPECT_EQ(table[3].sprite, "sign_board") << "a sign without a good entry shows a plain board";
    // One single line must hold both the fault and the file name; finding them in two separate
    // lines does not count.
    bool named = false;
    for (const engine::LogLine& line : e.log.TakeLines())
      named |= line.text.find(c.logged) != std::string::npos && line.text.find("signs.json") != std::string::npos;
    EXPECT_TRUE(named);
  }
}

}  // namespace
