// The cut scenes driven through the headless game by scenario scripts on a
// fresh data folder: the main menu's start cut scene played through, and the
// off-road intro skipped by a rewarded video after a Later.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit status of the script's run, with every answer line in `out`.
int RunScenario(const std::string& name, std::string& out) {
  const fs::path script = fs::path(BUSGAME_TEST_DIR) / "scenarios" / name;
  const fs::path dir = fs::temp_directory_path() / ("busgame-cut-" + std::to_string(::getpid()) + "-" + name);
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

class CutSceneScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(CutSceneScenario, RunsToItsEnd) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(CutSceneScenarios, CutSceneScenario,
                         ::testing::Values("cut_scene_menu_start.jsonl", "cut_scene_offroad_intro.jsonl"),
                         [](const auto& info) {
                           std::string name(info.param);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
