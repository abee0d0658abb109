// --record and --replay as a player or a tester runs them: the bot's drive
// recorded, then played back headless with nothing else to go on, ends the
// same (exit 0); a recording of another build or one cut short is refused in
// one line with a non-zero exit, and the saves are left alone.

#include "../support/scoped_temp_dir.h"
#include "../support/test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The game headless with these arguments; the exit status, with standard
// output and standard error in `out` and `err`.
int RunGame(const std::string& arguments, const std::filesystem::path& dataDir, std::string& out, std::string& err) {
  const std::filesystem::path errFile = dataDir.parent_path() / (dataDir.filename().string() + ".err");
  const std::string cmd = std::string(test_paths::GameExe()) + " --headless --data-dir " + dataDir.string() + " " +
                          arguments + " 2>" + errFile.string();
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  err = test_support::ReadText(errFile);
  std::filesystem::remove(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DriveReplayRun, TheBotsRecordedDriveReplaysHeadlessToTheSameEnd) {
  test_support::ScopedTempDir dir("replay-run");
  ASSERT_TRUE(dir.ok());
  const std::filesystem::path drive = dir.path() / "drive.json";
  std::string out, err;
  ASSERT_EQ(RunGame("--autoplay --record " + drive.string(), dir.path() / "recorder", out, err), 0) << err;
  ASSERT_TRUE(std::filesystem::is_regular_file(drive));

  out.clear();
  ASSERT_EQ(RunGame("--replay " + drive.string(), dir.path() / "player", out, err), 0) << out << err;
  const nlohmann::json verdict = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(verdict.is_object()) << out;
  EXPECT_EQ(verdict["replay"], "same");
  EXPECT_EQ(verdict["report"]["finished"], true);
  EXPECT_EQ(verdict["report"]["stops"].size(), 2u);

  // The same drive through a script: the recorded inputs take the level when it loads.
  const std::filesystem::path script = dir.path() / "script.jsonl";
  std::ofstream(script) << R"({"cmd":"advance","seconds":1})" << "\n"
                        << R"({"cmd":"set_pref","key":"SelectedLevel","int":0})" << "\n"
                        << R"({"cmd":"load_scene","name":"CitySunny"})" << "\n"
                        << R"({"cmd":"advance","seconds":120})" << "\n"
                        << R"({"cmd":"report"})" << "\n";
  out.clear();
  ASSERT_EQ(RunGame("--replay " + drive.string() + " --script " + script.string(), dir.path() / "scripted", out, err), 0)
      << out << err;
  const std::string last = out.substr(out.rfind('{'));
  const nlohmann::json report = nlohmann::json::parse(out.substr(out.rfind("{\"best\"")), nullptr, false);
  ASSERT_TRUE(report.is_object()) << out;
  EXPECT_EQ(report["replay"], "same") << last;
  EXPECT_EQ(report["report"], verdict["report"]);
}

TEST(DriveReplayRun, ARecordingOfAnotherBuildOrCutShortIsRefusedInOneLine) {
  test_support::ScopedTempDir dir("replay-refused");
  ASSERT_TRUE(dir.ok());
  const std::filesystem::path drive = dir.path() / "drive.json";
  std::string out, err;
  ASSERT_EQ(RunGame("--autoplay --record " + drive.string(), dir.path() / "recorder", out, err), 0) << err;
  std::string text = test_support::ReadText(drive);
  const auto build = text.find("\"build\":\"");
  ASSERT_NE(build, std::string::npos);

  struct Bad {
    const char* what;
    std::string text;
    const char* says;
  };
  std::string otherBuild = text;
  otherBuild.insert(build + 9, "0.9-");
  const Bad bad[] = {
      {"another build", otherBuild, "recorded by build 0.9-"},
      {"cut short", text.substr(0, text.size() * 2 / 3), "is the file complete"},
  };
  for (const Bad& b : bad) {
    const std::filesystem::path file = dir.path() / "bad.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << b.text;
    out.clear();
    EXPECT_EQ(RunGame("--replay " + file.string(), dir.path() / "player", out, err), 1) << b.what;
    EXPECT_NE(err.find(b.says), std::string::npos) << b.what << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << b.what << ": one line, got " << err;
    EXPECT_TRUE(out.empty()) << b.what;
  }
}

}  // namespace
