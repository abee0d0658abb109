// Levels played end to end by the autopilot, through the headless game on a
// fresh data folder: the first and the last of each mode, Restart and Home,
// a speeding fine on an early and a later level, a cut scene and a railway
// crossing.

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
int RunScenario(const std::string& name, std::string& out) {
  const fs::path script = fs::path(BUSGAME_TEST_DIR) / "scenarios" / name;
  const fs::path dir = fs::temp_directory_path() / ("busgame-level-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(BUSGAME_EXE) + " --headless --seed 1 --data-dir " + dir.string() +
                          " --script " + script.string() + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  fs::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LevelScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelScenario, TheAutopilotCompletesTheLevel) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(LevelScenarios, LevelScenario,
                         ::testing::Values("city_level_0.jsonl", "offroad_level_0.jsonl", "city_level_0_restart_home.jsonl",
                                           "city_level_1_speeding.jsonl", "city_level_2_cut_scene.jsonl",
                                           "offroad_level_2_crossing.jsonl", "city_level_4_speeding.jsonl",
                                           "city_level_9.jsonl", "offroad_level_9.jsonl"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
