/*
 * Parses argument lists directly and checks that --frame-stats keeps its file name beside a
 * script, autoplay and a frame count without turning headless on, and that leaving out its value
 * gives an error.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineWindow, FrameStatsTakeAFileAndGoWithAScript) {
  const app::ParseResult r =
      app::ParseCommandLine({"--script", "set_up.jsonl", "--autoplay", "--frame-stats", "times.txt", "--frames", "600"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.frameStats, "times.txt");
  EXPECT_EQ(r.options.script, "set_up.jsonl");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.frames, 600);
}

TEST(CommandLineWindow, FrameStatsWithoutAFileIsAnError) {
  const app::ParseResult r = app::ParseCommandLine({"--frame-stats"});
  EXPECT_EQ(r.error, "--frame-stats needs a value");
}

}  // namespace
