/*
 * Follows the desktop settings from disk to a run and back: saving and loading the file, setting a
 * damaged one aside, judging JSON fields singly, laying command-line options over the result and
 * choosing which window placement to keep. Loading reports trouble in a list of problems and still
 * returns usable settings, so the tests look at both.
 */
#include "app/desktop_settings.h"
#include "../support/scoped_temp_dir.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

using test_support::ReadText;

class DesktopSettingsTest : public ::testing::Test {
 protected:
  // Must stay declared before file, whose initializer uses the temporary path; members are built
  // in declaration order.
  test_support::ScopedTempDir temp{"settings"};
  DesktopSettingsFile file{temp.path() / "config"};
};

TEST_F(DesktopSettingsTest, WhatIsSavedIsReadBack) {
  std::vector<std::string> problems;
  EXPECT_TRUE(file.Load(problems) == DesktopSettings{}) << "no file yet: the defaults";
  EXPECT_TRUE(problems.empty());

  DesktopSettings s;
  // The order is width, height, x, y, fullscreen. The negative y has to survive the round trip
  // like any other position.
  s.window = {1600, 900, 40, -20, true};
  s.vsync = false;
  s.frameCap = 30;
  // Slot 1 is the second key of the action, so the default H stays in slot 0 and the saved list
  // reads H, then J.
  ASSERT_TRUE(s.keys.Bind(engine::InputAction::Horn, 1, SDL_SCANCODE_J).ok);
  std::string error;
  ASSERT_TRUE(file.Save(s, error)) << error;
  EXPECT_FALSE(fs::exists(file.path().string() + ".tmp")) << "written through a temporary file, renamed";
  EXPECT_TRUE(file.Load(problems) == s);
  EXPECT_TRUE(problems.empty());
  EXPECT_NE(ReadText(file.path()).find("\"Horn\": [\n      \"H\",\n      \"J\""), std::string::npos)
      << "keys by name, for a player to read: " << ReadText(file.path());
}

TEST_F(DesktopSettingsTest, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
  // Four kinds of damage: JSON cut short, a zero byte inside, an array where an object belongs,
  // and an empty file. The length 15 is needed because a string built from the bare literal would
  // end at the zero byte.
  const std::string damaged[] = {"{\"window\": {\"width\": 800", std::string("{\"vsync\":\0true}", 15), "[1,2]", ""};
  int n = 0;
  for (const std::string& text : damaged) {
    SCOPED_TRACE(n);
    fs::create_directories(file.path().parent_path());
    std::ofstream(file.path(), std::ios::binary) << text;
    // A fresh list for each pass, so the count of one below belongs to this file alone.
    std::vector<std::string> problems;
    EXPECT_TRUE(file.Load(problems) == DesktopSettings{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("damaged"), std::string::npos) << problems[0];
    // The suffix rises from 1 to 4 over the passes, so a later damaged file does not overwrite one
    // kept earlier.
    const fs::path aside = file.path().string() + ".damaged-" + std::to_string(++n);
    EXPECT_EQ(ReadText(aside), text) << "the player's file is kept, not lost";
    EXPECT_FALSE(fs::exists(file.path()));
  }
}

TEST_F(DesktopSettingsTest, FieldsOutOfRangeKeepTheirDefaultsOneByOne) {
  std::vector<std::string> problems;
  const DesktopSettings s = DesktopSettings::FromJson(
      nlohmann::json::parse(R"({"window": {"width": 100, "height": 700, "fullscreen": "yes", "x": 5},
                                "vsync": 1, "frame_cap": 2000, "keys": {"Horn": ["J"]}})"),
      problems);
  EXPECT_EQ(s.window.width, 1280);
  // Height 700 is accepted although the width beside it, 100, is refused and falls back to 1280:
  // one bad field does not discard its group.
  EXPECT_EQ(s.window.height, 700);
  EXPECT_FALSE(s.window.fullscreen);
  EXPECT_FALSE(s.window.x.has_value()) << "a position needs both x and y";
  EXPECT_TRUE(s.vsync);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_EQ(s.keys.ActionFor(SDL_SCANCODE_J), engine::InputAction::Horn);
  EXPECT_EQ(problems.size(), 4u);
}

TEST(DesktopSettingsCommandLine, OptionsOverTheFileForThisRun) {
  DesktopSettings file;
  file.window = {1600, 900, 10, 10, true};
  file.frameCap = 30;
  // A frame cap of 0 is a value in its own right and must replace the file's 30, not pass for an
  // option that was left out.
  const ParseResult parsed = ParseCommandLine({"--size", "800x600", "--windowed", "--vsync", "off", "--frame-cap", "0"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  const DesktopSettings run = WithCommandLine(file, parsed.options);
  EXPECT_EQ(run.window.width, 800);
  EXPECT_EQ(run.window.height, 600);
  EXPECT_FALSE(run.window.fullscreen);
  EXPECT_FALSE(run.vsync);
  EXPECT_EQ(run.frameCap, 0);
  // --size changes width and height only, so the position still comes from the file.
  EXPECT_EQ(run.window.x, 10);
  EXPECT_TRUE(WithCommandLine(file, ParseCommandLine({}).options) == file) << "no options: the file as it is";

  EXPECT_EQ(ParseCommandLine({"--vsync", "maybe"}).error, "--vsync needs on or off, got 'maybe'");
  EXPECT_NE(ParseCommandLine({"--frame-cap", "-1"}).error.find("--frame-cap needs"), std::string::npos);
}

// PlacementToKeep takes the file's placement, the one the run started with and the one it ended
// with. What differs between start and end is the player's change and goes over the file's values;
// the rest stays as the file had it.
TEST(DesktopSettingsPlacement, OnlyWhatThePlayerChangedThisRunIsKept) {
  const WindowPlacement file{1600, 900, 10, 20, false};
  const WindowPlacement sizedByOption{800, 600, 10, 20, false};  // --size 800x600
  EXPECT_EQ(PlacementToKeep(file, sizedByOption, sizedByOption), file) << "an option is for this run only";

  const WindowPlacement moved{800, 600, 300, 200, false};
  // The size is 800x600 at start and end, so the file's 1600x900 stays, while the move from 10,20
  // to 300,200 is kept.
  EXPECT_EQ(PlacementToKeep(file, sizedByOption, moved), (WindowPlacement{1600, 900, 300, 200, false}));

  const WindowPlacement resized{1024, 700, 10, 20, false};
  EXPECT_EQ(PlacementToKeep(file, file, resized), resized);

  // Size and position differ from the start here as well, but they describe the fullscreen window,
  // so only the flag is taken over.
  const WindowPlacement fullscreen{2560, 1440, 0, 0, true};
  EXPECT_EQ(PlacementToKeep(file, file, fullscreen), (WindowPlacement{1600, 900, 10, 20, true}))
      << "fullscreen keeps the windowed size and place for later";
}

}  // namespace
}  // namespace app
