/*
 * Checks the driver's contract from two sides: commands handed straight to HandleLine on a
 * headless game inside the test, and whole scripts piped through the built executable. In the
 * first half each test gets a fresh game that has run no frame, so frame counts and stored prefs
 * are exact, and a line's JSON answer is compared field by field. The second half reads exit codes
 * and printed lines, which is where stopping at a failure and saving between two processes can be
 * seen. Those two runs share one data directory, so their order matters.
 */
#include "app/driver.h"
#include "app/game_app.h"
#include "../support/scoped_temp_dir.h"
#include "../support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // Members are destroyed from the bottom up: driver, game, then directory. This order does the
  // work of a TearDown, and moving the directory below the game would delete the data while the
  // game still runs.
  test_support::ScopedTempDir dataDir{"driver"};  // removed after the game below
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<app::Driver> driver;
};

// Every failure names what failed and carries one code from the documented set.
TEST_F(DriverTest, BadCommandsGetOneClearFailureAndItsCode) {
  struct Case {
    const char* line;
    const char* error;
    const char* code;
  };
  // All rows run on one game, in order, and several rely on its untouched state: Splash active,
  // app in the foreground, no Cash stored. The refused set_pref with 1.5 must leave no Cash behind
  // for the expect_pref after it. The wait for Nowhere is a row that does run frames, since its
  // 0.05 s has to pass, about three at 60 a second. A new row must not move the game on.
  const Case cases[] = {
      {"not json", "not JSON", "bad_json"},
      {"[1,2]", "not a JSON object", "bad_command"},
      {R"({"seconds":1})", "missing \"cmd\"", "bad_command"},
      {R"({"cmd":7})", "missing \"cmd\"", "bad_command"},
      {R"({"cmd":"fly"})", "unknown command 'fly'", "unknown_command"},
      {R"({"cmd":"advance","seconds":1,"secs":2})", "advance: unknown field 'secs' (takes seconds)", "unknown_field"},
      {R"({"cmd":"scene","name":"Splash"})", "scene: unknown field 'name' (takes none)", "unknown_field"},
      {R"({"cmd":"until","path":"Canvas","timout":5})", "unknown field 'timout'", "unknown_field"},
      {R"({"cmd":"advance"})", "advance: missing field 'seconds'", "missing_field"},
      {R"({"cmd":"set_pref","key":"Cash"})", "give one of int", "missing_field"},
      {R"({"cmd":"advance","seconds":"1"})", "must be a number", "bad_type"},
      {R"({"cmd":"until","path":"Canvas","active":"yes"})", "must be true or false", "bad_type"},
      {R"({"cmd":"advance","seconds":-1})", "between 0", "out_of_range"},
      {R"({"cmd":"frames","count":2.5})", "whole number", "out_of_range"},
      {R"({"cmd":"until","path":"Canvas","timeout":-1})", "'timeout' must be above 0 and at most 86400", "out_of_range"},
      {R"({"cmd":"until","path":"Canvas","timeout":0})", "'timeout' must be above 0", "out_of_range"},
      {R"({"cmd":"until","path":"Canvas","timeout":1e10})", "'timeout' must be above 0", "out_of_range"},
      {R"({"cmd":"until_scene","name":"MainMenu","timeout":1e300})", "'timeout' must be above 0", "out_of_range"},
      {R"({"cmd":"clock","advance_hours":0})", "'advance_hours' must be above 0", "out_of_range"},
      {R"({"cmd":"clock","advance_hours":-24})", "'advance_hours' must be above 0", "out_of_range"},
      {R"({"cmd":"clock","advance_hours":1e9})", "at most 8784", "out_of_range"},
      {R"({"cmd":"drag","path":"Canvas","dx":1e9,"dy":0})", "'dx' must be between -3840 and 3840", "out_of_range"},
      {R"({"cmd":"ads","latency":1e12})", "latency must be a number of seconds from 0 to 3600", "out_of_range"},
      {R"({"cmd":"ads","viewer":"skim"})", "viewer must be", "out_of_range"},
      {R"({"cmd":"app","state":"asleep"})", "state must be", "out_of_range"},
      {R"({"cmd":"app","state":"foreground"})", "already in the foreground", "cannot_apply"},
      {R"({"cmd":"cloud_readiness","status":"Broken"})", "status must be one of Available,", "out_of_range"},
      {R"({"cmd":"app_update","version":"2.0"})", "give available too", "missing_field"},
      {R"({"cmd":"logs","level":"loud"})", "level must be", "out_of_range"},
      {R"({"cmd":"until","path":"Nowhere","timeout":0.05})", "until Nowhere active: timed out after 0.05 s", "timeout"},
      {R"({"cmd":"load_scene","name":"Atlantis"})", "no scene named 'Atlantis'", "not_found"},
      {R"({"cmd":"until_scene","name":"Atlantis"})", "no scene named 'Atlantis'", "not_found"},
      {R"({"cmd":"tree","path":"Ghost"})", "no object 'Ghost'", "not_found"},
      {R"({"cmd":"get","path":"Ghost"})", "get Ghost: no such object", "not_found"},
      {R"({"cmd":"vehicle"})", "no player vehicle", "cannot_apply"},
      {R"({"cmd":"close_ad"})", "no full-screen advert", "cannot_apply"},
      {R"({"cmd":"expect_scene","name":"Elsewhere"})", "expected 'Elsewhere', found 'Splash'", "failed_expectation"},
      {R"({"cmd":"set_pref","key":"Cash","int":1.5})", "32-bit whole number", "out_of_range"},
      {R"({"cmd":"expect_pref","key":"Cash","int":3})", "expected int 3", "failed_expectation"},
      {R"({"cmd":"expect_event","name":"Never"})", "not logged", "failed_expectation"},
  };
  for (const Case& c : cases) {
    const Json answer = Run(c.line);
    EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
    // The message is matched as a part, so its wording may grow, but the code must be equal:
    // scripts can rely on it. value() with a default turns a missing field into a failed check
    // instead of an exception.
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
    EXPECT_EQ(answer.value("code", ""), c.code) << c.line << " -> " << answer.dump();
  }
}

// A refused command changes nothing: no frame runs, no setting moves.
TEST_F(DriverTest, RefusedCommandsChangeNothing) {
  // The frame number taken here is compared after two refused commands that would otherwise have
  // run frames.
  const Json before = Run(R"({"cmd":"time"})");
  // The seconds are valid, and still nothing may run because of the extra field: fields are
  // checked before the command starts.
  EXPECT_FALSE(Run(R"({"cmd":"advance","seconds":1,"extra":true})")["ok"].get<bool>());
  EXPECT_FALSE(Run(R"({"cmd":"until","path":"Canvas","timeout":1e10})")["ok"].get<bool>());
  EXPECT_EQ(Run(R"({"cmd":"time"})")["frame"], before["frame"]);
  // fill is valid and latency is not, so the command is refused as a whole.
  EXPECT_FALSE(Run(R"({"cmd":"ads","fill":false,"latency":-1})")["ok"].get<bool>());
  // The first field is fine and the second has the wrong type. If fields were applied one at a
  // time, request_fails would already be true when the second was refused.
  EXPECT_FALSE(Run(R"({"cmd":"store_review","request_fails":true,"launch_fails":"no"})")["ok"].get<bool>());
  // Without fields the command changes nothing and answers with the current settings, which makes
  // it a way to look.
  const Json review = Run(R"({"cmd":"store_review"})");
  EXPECT_EQ(review["request_fails"], false) << review.dump();
  const Json clock = Run(R"({"cmd":"clock"})");
  EXPECT_EQ(clock["advanced_hours"], 0.0) << clock.dump();
}

TEST_F(DriverTest, VersionNamesTheProtocolTheBuildAndEveryCommand) {
  const Json v = Run(R"({"cmd":"version"})");
  EXPECT_EQ(v["protocol"], app::Driver::kProtocolVersion);
  EXPECT_FALSE(v.value("build", "").empty());
  const auto& commands = v["commands"];
  // A sample of the commands, so adding one breaks nothing here, while renaming or dropping one of
  // these does.
  for (const char* name : {"advance", "until", "clock", "app", "audio", "cloud_readiness", "store_review", "app_update", "version"})
    EXPECT_NE(std::find(commands.begin(), commands.end(), name), commands.end()) << name;
}

TEST_F(DriverTest, AdvanceRunsExactFramesOfSimulatedTime) {
  // Simulated time runs at 60 frames a second, so 2 seconds are exactly 120 frames, however long
  // they really take. With the 30 that follow the count is 150, and 150 / 60 gives the 2.5 seconds
  // of realtime below. It also shows that starting the game runs no frame of its own.
  EXPECT_EQ(Run(R"({"cmd":"advance","seconds":2})")["frames"], 120);
  EXPECT_EQ(Run(R"({"cmd":"frames","count":30})")["frames"], 30);
  const Json t = Run(R"({"cmd":"time"})");
  EXPECT_EQ(t["frame"], 150);
  EXPECT_NEAR(t["realtime"].get<double>(), 2.5, 1e-9);
  // After 2.5 simulated seconds the splash scene is still the active one.
  EXPECT_EQ(Run(R"({"cmd":"scene"})")["active"], "Splash");
}

TEST_F(DriverTest, PrefsRoundTripAndExpectations) {
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Cash","int":200})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Music","float":0.7})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"set_pref","key":"Name","string":"Ana"})")["ok"]);
  const Json p = Run(R"({"cmd":"prefs"})");
  EXPECT_EQ(p["keys"]["Cash"]["type"], "int");
  EXPECT_EQ(p["keys"]["Name"]["value"], "Ana");
  // 0.7 has no exact float; the nearest is about 0.69999999. The value written and the value
  // expected must therefore be treated alike, or this would fail on the last digits.
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Music","float":0.7})")["ok"]);
  EXPECT_TRUE(Run(R"({"cmd":"expect_pref","key":"Other","absent":true})")["ok"]);
  // The stored int 200 does not match the text "200": the type is part of the expectation, not
  // only how the value looks.
  EXPECT_FALSE(Run(R"({"cmd":"expect_pref","key":"Cash","string":"200"})")["ok"]) << "type matters";
}

// Runs the built game on a script and returns its exit code, or -1 if it couldn't be launched or
// didn't exit by itself. The directory belongs to the caller and is not cleared, so a second call
// finds what the first one saved. Output is appended to out, which the caller empties between
// runs.
int RunScript(const std::string& script, const fs::path& dir, std::string& out) {
  const fs::path file = dir / "script.jsonl";
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the game reads a complete file.
  std::ofstream(file) << script;
  // Standard error is dropped so that out holds only the answers, one to a line, and can be
  // compared as a whole.
  const std::string cmd = std::string(test_paths::GameExe()) + " --headless --data-dir " + dir.string() + " --script " +
                          file.string() + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  // The output has been read to its end by now, so the game can't be stuck writing while pclose
  // waits for it.
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DriverScript, StopsAtTheFirstFailureAndSavesOnQuit) {
  const test_support::ScopedTempDir temp("driver-script");
  const fs::path dir = temp.path() / "data";
  std::string out;
  // Comments and blank lines get no answer: four lines go in, two answers come out. Nothing in the
  // script saves explicitly, so it is the quit that must write Cash to disk.
  EXPECT_EQ(RunScript("# a comment\n\n{\"cmd\":\"set_pref\",\"key\":\"Cash\",\"int\":5}\n{\"cmd\":\"quit\"}\n", dir, out), 0);
  EXPECT_EQ(out, "{\"ok\":true}\n{\"ok\":true}\n");

  out.clear();
  // A new process on the same directory, so the first command passes only if the 5 was really
  // saved. The output has two lines, that success and the failure of "nope"; a third would mean
  // that scene had still run.
  EXPECT_EQ(RunScript("{\"cmd\":\"expect_pref\",\"key\":\"Cash\",\"int\":5}\n{\"cmd\":\"nope\"}\n{\"cmd\":\"scene\"}\n", dir, out), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << "nothing runs after the failure: " << out;
}

}  // namespace
