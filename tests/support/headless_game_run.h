#pragma once

// Runs the built game headless as a separate process on a fresh data folder,
// as a player's machine would start it, for the tests that drive whole runs.

#include "test_paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_run {

// `busgame --headless <arguments>` on a fresh data folder named after `tag`;
// the exit status (-1 when it could not run), with what it printed in `out`.
inline int RunHeadlessGame(const std::string& arguments, const std::string& tag, std::string& out) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("busgame-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd =
      std::string(test_paths::GameExe()) + " --headless --data-dir " + dir.string() + " " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  fs::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A script of tests/scenarios, with the fixed seed.
inline int RunScenario(const std::string& name, std::string& out) {
  const std::filesystem::path script = std::filesystem::path(test_paths::TestDir()) / "scenarios" / name;
  return RunHeadlessGame("--seed 1 --script " + script.string(), "scenario-" + name, out);
}

}  // namespace test_run
