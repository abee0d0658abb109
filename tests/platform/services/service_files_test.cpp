#include "platform/services/service_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::service_files {
namespace {

namespace fs = std::filesystem;

class ServiceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_service_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  fs::path dir;
};

// Every reader of a saved or data file goes through these two: what they
// refuse, nobody reads.
TEST_F(ServiceFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  // A FIFO would block a plain open() for ever: end the run instead of hanging.
  ::alarm(60);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  Write("big", std::string(101, 'x'));
  Write("fits", std::string(100, 'x'));
  ASSERT_EQ(::symlink((dir / "fifo").c_str(), (dir / "link-to-fifo").c_str()), 0);

  struct Case {
    const char* name;
    bool read;
    const char* error;
  };
  const Case cases[] = {
      {"fifo", false, "not a regular file"},   {"link-to-fifo", false, "not a regular file"},
      {"folder", false, "folder, not a file"}, {"big", false, "larger than 100 bytes"},
      {"missing", false, "file not found"},    {"fits", true, ""},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    std::string error;
    EXPECT_EQ(ReadFileLimited(dir / c.name, 100, out, error), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(out, std::string(100, 'x'));
    } else {
      EXPECT_EQ(out, "untouched") << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << c.name << ": " << error;
    }
  }
  ::alarm(0);
}

TEST_F(ServiceFilesTest, JsonFilesHaveTheLimitsOfOutsideJson) {
  struct Case {
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "deeper than 64"},
      {R"({"session": 1e400})", "out of range"},
      {std::string("{\"session\": 1}") + '\0', "NUL"},
      {"{\"session\": ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadJsonFile(Write("state.json", c.bytes), 1 << 20, error).has_value()) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  const auto good = ReadJsonFile(Write("state.json", R"({"session": 7})"), 1 << 20, error);
  ASSERT_TRUE(good.has_value()) << error;
  EXPECT_EQ((*good)["session"], 7);
}

TEST_F(ServiceFilesTest, AnAtomicWriteReplacesALinkLeftAtItsTemporaryNameNeverWritesThroughIt) {
  const fs::path target = Write("elsewhere", "keep me");
  ASSERT_EQ(::symlink(target.c_str(), (dir / "state.json.tmp").c_str()), 0);
  std::string error;
  EXPECT_TRUE(WriteFileAtomically(dir / "state.json", "new", error)) << error;
  std::string text;
  ASSERT_TRUE(ReadFileLimited(target, 100, text, error)) << error;
  EXPECT_EQ(text, "keep me");
  ASSERT_TRUE(ReadFileLimited(dir / "state.json", 100, text, error)) << error;
  EXPECT_EQ(text, "new");
  EXPECT_FALSE(fs::exists(dir / "state.json.tmp"));
}

}  // namespace
}  // namespace engine::service_files
