// `busgame --headless --autoplay` on a fresh install: the bot walks the menus
// from the splash to City level 0, plays it to the end and comes back to the
// main menu by Home.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunAutoplay(std::string& out) {
  const fs::path dir = fs::temp_directory_path() / ("busgame-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd =
      std::string(BUSGAME_EXE) + " --headless --autoplay --seed 1 --data-dir " + dir.string() + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  fs::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Before(const std::string& out, const std::string& a, const std::string& b) {
  const auto i = out.find(a), j = out.find(b);
  return i != std::string::npos && j != std::string::npos && i < j;
}

TEST(AutoplayRun, HeadlessRunCompletesALevelAndEndsAtTheMainMenu) {
  std::string out;
  ASSERT_EQ(RunAutoplay(out), 0) << out;
  const char* order[] = {"scene: Profile",        "profile: saved",        "scene: MainMenu",
                         "main menu: Start",      "garage: bus selected",  "scene: LevelSelection",
                         "level map: City mode",  "level map: level 0",    "scene: WeatherSelection",
                         "weather: Sunny",        "scene: CitySunny",      "level: complete",
                         "level: Home",           "finished: back at the main menu"};
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_TRUE(Before(out, order[i - 1], order[i])) << order[i - 1] << " then " << order[i] << "\n" << out;
  EXPECT_EQ(out.find("stuck"), std::string::npos) << out;
}

}  // namespace
