#include "app/driver.h"
#include "app/game_app.h"
#include "../support/scoped_temp_dir.h"
#include "../support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::CommandLine o;
    o.headless = true;
    o.dataDir = (dataDir.path() / "data").string();
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    driver = std::make_unique<app::Driver>(*game);
  }
  Json Run(const std::string& line) { return driver->HandleLine(line); }
  test_support::ScopedTempDir dataDir{"driver"};  // removed after the game below
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<app::Driver> driver;
};

TEST_F(DriverTest, BadLinesGetOneClearFailure) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"not json", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"seconds":1})", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command 'fly'"},
      {R"({"cmd":"advance"})", "advance: missing field 'seconds'"},
      {R"({"cmd":"advance","seconds":"1"})", "must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "between 0"},
      {R"({"cmd":"until","path":"Nowhere","timeout":0.05})", "until Nowhere active: timed out"},
      {R"({"cmd":"load_scene","name":"Atlantis"})", "no scene named 'Atlantis'"},
      {R"({"cmd":"tree","path":"Ghost"})", "no object 'Ghost'"},
      {R"({"cmd":"expect_scene","name":"Elsewhere"})", "expected 'Elsewhere', found 'Splash'"},
      {R"({"cmd":"set_pref","key":"Cash"})", "give one of int"},
      {R"({"cmd":"set_pref","key":"Cash","int":1.5})", "32-bit whole number"},
      {R"({"cmd":"expect_pref","key":"Cash","int":3})", "expected int 3"},
  };
  for (const Case& c : cases) {
    const Json answer = Run(c.line);
    EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
  }
}

TEST_F(DriverTest, AdvanceRunsExactFramesOfSimulatedTime) {
  EXPECT_EQ(Run(R"({"cmd":"advance","seconds":2})")["frames"], 120);
  EXPECT_EQ(Run(R"({"cmd":"frames","count":30})")["frames"], 30);
  const Json t = Run(R"({"cmd":"time"})");
  EXPECT_EQ(t["frame"], 150);
  EXPECT_NEAR(t["realtime"].get<double>(), 2.5, 1e-9);
  EXPECT_EQ(Run(R"({"cmd":"scene"})")["active"], "Splash");
}

TEST_F(DriverTest, PrefsRoundTripAndExpectations) {
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Cash","int":200})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Music","float":0.7})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Name","string":"Ana"})")["ok"]);
  const Json p = Run(R"({"cmd":"prefs"})");
  EXPECT_EQ(p["keys"]["Cash"]["type"], "int");
  EXPECT_EQ(p["keys"]["Name"]["value"], "Ana");
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Music","float":0.7})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Other","absent":true})")["ok"]);
  EXPECT_FALSE(Run(R"({"cmd":"expect_pref","key":"Cash","string":"200"})")["ok"]) << "type matters";
}

int RunScript(const std::string& script, const fs::path& dir, std::string& out) {
  const fs::path file = dir / "script.jsonl";
  fs::create_directories(dir);
  std::ofstream(file) << script;
  const std::string cmd = std::string(test_paths::GameExe()) + " --headless --data-dir " + dir.string() + " --script " +
                          file.string() + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DriverScript, StopsAtTheFirstFailureAndSavesOnQuit) {
  const test_support::ScopedTempDir temp("driver-script");
  const fs::path dir = temp.path() / "data";
  std::string out;
  EXPECT_EQ(RunScript("# a comment\n\n{\"cmd\":\"set_pref\",\"key\":\"Cash\",\"int\":5}\n{\"cmd\":\"quit\"}\n", dir, out), 0);
  EXPECT_EQ(out, "{\"ok\":true}\n{\"ok\":true}\n");

  out.clear();
  EXPECT_EQ(RunScript("{\"cmd\":\"expect_pref\",\"key\":\"Cash\",\"int\":5}\n{\"cmd\":\"nope\"}\n{\"cmd\":\"scene\"}\n", dir, out), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << "nothing runs after the failure: " << out;
}

}  // namespace
