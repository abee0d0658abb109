// The menu screens driven through the headless game by scenario scripts on a
// fresh data folder: first launch (the start cut scene skipped or watched), the garage with and without the try-it
// offer, the level map and the weather picker.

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
  const fs::path dir = fs::temp_directory_path() / ("busgame-menu-" + std::to_string(::getpid()) + "-" + name);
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

class MenuScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuScenario, RunsToItsEnd) {
  std::string out;
  EXPECT_EQ(RunScenario(GetParam(), out), 0) << out;
  EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(MenuScenarios, MenuScenario,
                         ::testing::Values("menu_first_launch.jsonl", "menu_cut_scene_end.jsonl", "menu_garage.jsonl", "menu_garage_no_try.jsonl",
                                           "menu_level_map.jsonl", "menu_weather.jsonl"),
                         [](const auto& info) {
                           std::string name(info.param);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
