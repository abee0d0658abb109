/*
 * Checks that a size-limited log moves its full file aside under numbered suffixes, drops the
 * oldest, and otherwise appends from one run to the next. Each working log lives in an inner
 * block, so it is closed before the test reads sizes and text from the disk.
 */
#include "app/rotating_log_file.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

using test_support::ReadText;

TEST(RotatingLogFileTest, PastTheLimitTheFileMovesToDotOneAndTheOldestGoes) {
  const test_support::ScopedTempDir temp("log");
  const fs::path path = temp.path() / "busgame.log";
  const std::string line(100, 'x');
  {
    RotatingLogFile log(path, 1024, 2);
    std::string error;
    ASSERT_TRUE(log.Open(error)) << error;
    // Forty lines with their newlines come to at least 4350 bytes, while three files of 1024 bytes
    // hold 3072, so the first lines must fall off the end.
    for (int i = 0; i < 40; ++i) log.Write("line " + std::to_string(i) + " " + line);
  }
  ASSERT_TRUE(fs::exists(path));
  EXPECT_LE(fs::file_size(path), 1024u);
  EXPECT_LE(fs::file_size(path.string() + ".1"), 1024u);
  EXPECT_TRUE(fs::exists(path.string() + ".2"));
  EXPECT_FALSE(fs::exists(path.string() + ".3")) << "two old files are kept";
  EXPECT_NE(ReadText(path).find("line 39 " + line), std::string::npos) << "the newest line is in the current file";
  EXPECT_EQ(ReadText(path.string() + ".2").find("line 0 " + line), std::string::npos) << "the oldest lines are gone";
}

TEST(RotatingLogFileTest, AFullFileFromAnEarlierRunRotatesOnOpenAndLinesAppendOtherwise) {
  const test_support::ScopedTempDir temp("log-open");
  const fs::path path = temp.path() / "busgame.log";
  // 2000 letters and a newline make 2001 bytes, already over the limit, so Open itself has to move
  // the file aside whole.
  std::ofstream(path) << std::string(2000, 'o') << "\n";
  {
    RotatingLogFile log(path, 1024, 3);
    std::string error;
    ASSERT_TRUE(log.Open(error)) << error;
    log.Write("fresh run");
  }
  EXPECT_EQ(fs::file_size(path.string() + ".1"), 2001u);
  {
    RotatingLogFile log(path, 1024, 3);
    std::string error;
    ASSERT_TRUE(log.Open(error));
    log.Write("second run");
  }
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("fresh run\n"), std::string::npos);
  EXPECT_NE(text.find("second run\n"), std::string::npos);
  // Reopening a short file must not rotate it, or the earlier run would have been pushed on to .2.
  EXPECT_FALSE(fs::exists(path.string() + ".2"));

  RotatingLogFile nowhere(temp.path() / "no/such/folder/busgame.log");
  std::string error;
  EXPECT_FALSE(nowhere.Open(error));
  EXPECT_NE(error.find("cannot write the log"), std::string::npos);
  nowhere.Write("dropped, not a crash");
}

}  // namespace
}  // namespace app
