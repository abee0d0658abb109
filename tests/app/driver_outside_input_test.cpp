// Driver lines are outside input: whatever a line holds, the answer is one
// failure naming what is wrong, and the game (with its unsaved changes) goes on.

#include "app/driver.h"
#include "app/game_app.h"
#include "platform/services/platform_services.h"
#include "platform/services/prefs_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Puts every opener first and then every closer, so Nested("[", "]", 3) gives "[[[]]]". With an
// opener such as {"a": the innermost key is left without a value, so that text is also bad JSON in
// the middle; the test still expects the depth to be what gets reported.
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string out;
  out.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth));
  for (int i = 0; i < depth; ++i) out += open;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

class DriverOutsideInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs in parallel processes out of each other's data.
    // The directory is cleared first, so prefs left behind under the same name can't satisfy an
    // expectation.
    dir_ = fs::temp_directory_path() / ("busgame-driver-outside-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    app::CommandLine o;
    o.headless = true;
    o.dataDir = dir_.string();
    game_ = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game_->Start(error)) << error;
    driver_ = std::make_unique<app::Driver>(*game_);
  }
  void TearDown() override {
    // The driver was built on the game, so it goes first, and the directory goes once the game has
    // let go of it. The error_code overload reports a failed delete through ec instead of throwing
    // out of the teardown.
    driver_.reset();
    game_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Json Run(const std::string& line) { return driver_->HandleLine(line); }

  fs::path dir_;
  std::unique_ptr<app::GameApp> game_;
  std::unique_ptr<app::Driver> driver_;
};

TEST_F(DriverOutsideInputTest, HostileLinesFailCleanlyAndTheGameKeepsItsUnsavedChanges) {
  // 4321 is the witness: it is set before the bad lines and must still be readable after them.
  ASSERT_TRUE(Run(R"({"cmd":"set_pref","key":"Cash","int":4321})")["ok"]);
  struct Case {
    std::string line;
    std::string error;
  };
  // The NUL is appended as a character because a plain literal would end there; the quit behind it
  // must not run. -3.5e38 lies just past the largest float, about 3.4028e38, and the long string
  // is one byte over kMaxEntryBytes.
  const Case cases[] = {
      {R"({"cmd":"frames","count":1e400})", "out of range"},
      {R"({"cmd":"frames","count":3,"unknown":-1e999})", "out of range"},
      {std::string(R"({"cmd":"frames","count":1})") + '\0' + R"({"cmd":"quit"})", "NUL"},
      {std::string(R"({"cmd":"set_pref","key":"Cash","int":1)") + '\0' + "}", "NUL"},
      {R"({"cmd":"expect_event","name":"x","params":)" + Nested("[", "]", 100000) + "}", "deeper than 64"},
      {R"({"cmd":"expect","path":"Canvas","text":)" + Nested("{\"a\":", "}", 100000) + "}", "deeper than 64"},
      {Nested("[", "]", 100000), "deeper than 64"},
      {R"({"cmd":"expect_event","name":"x","params":{"p":[[[1]]]}})", "param 'p' must be a plain value"},
      {R"({"cmd":"expect_event","name":"x","params":{"p":{"q":1}}})", "param 'p' must be a plain value"},
      {R"({"cmd":"set_pref","key":"Music","float":1e300})", "beyond a float's range"},
      {R"({"cmd":"set_pref","key":"Music","float":-3.5e38})", "beyond a float's range"},
      {R"({"cmd":"set_pref","key":"Name","string":")" + std::string(engine::PrefsStore::kMaxEntryBytes + 1, 'x') +
           "\"}",
       "refused: the text is longer than"},
  };
  for (const Case& c : cases) {
    const Json answer = Run(c.line);
    // The default of true makes an answer without "ok" count as a failure here.
    EXPECT_FALSE(answer.value("ok", true)) << c.line.substr(0, 80);
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
        << c.line.substr(0, 80) << " -> " << answer.dump().substr(0, 300);
  }
  // Nothing above touched the store or stopped the game.
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Cash","int":4321})")["ok"]);
  // Music and Name were named only by refused commands, so finding either would mean a refusal had
  // still written something.
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Music","absent":true})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Name","absent":true})")["ok"]);
  EXPECT_EQ(Run(R"({"cmd":"frames","count":2})")["frames"], 2);
}

TEST_F(DriverOutsideInputTest, ExpectComparesOnlyPlainValues) {
  ASSERT_TRUE(Run(R"({"cmd":"until","path":"Canvas","timeout":5})")["ok"]);
  // The array holds the right value, yet it is refused for its shape before any comparison.
  const Json list = Run(R"({"cmd":"expect","path":"Canvas","active":[true]})");
  EXPECT_FALSE(list["ok"]);
  EXPECT_NE(list.value("error", "").find("active must be a plain value"), std::string::npos) << list.dump();
  EXPECT_TRUE(Run(R"({"cmd":"expect","path":"Canvas","active":true})")["ok"]);
}

TEST_F(DriverOutsideInputTest, TheLargestFloatsStillFit) {
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Music","float":3.4028234663852886e38})")["ok"]);
  // -1e-45 is no exact float but rounds to the smallest subnormal, about -1.4e-45, so only the
  // large end is out of range.
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Sound","float":-1e-45})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Music","float":3.4028234663852886e38})")["ok"]);
}

}  // namespace
