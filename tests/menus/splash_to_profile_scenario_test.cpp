#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a scenario script through the headless game on a fresh data folder;
// the exit status, with every answer line in `out`.
int RunScenario(const fs::path& script, std::string& out) {
  const fs::path dir = fs::temp_directory_path() / ("busgame-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(BUSGAME_EXE) + " --headless --data-dir " + dir.string() + " --script " +
                          script.string() + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  fs::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SplashToProfileScenario, TheSplashHandsOverToTheProfileScreen) {
  std::string out;
  EXPECT_EQ(RunScenario(fs::path(BUSGAME_TEST_DIR) / "scenarios" / "splash_to_profile.jsonl", out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

}  // namespace
