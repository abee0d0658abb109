#pragma once

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base fixture of the service tests: a fresh data folder, a simulated realtime
// clock and the log lines written during the test.
class ServiceDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_services_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    log.echo = false;
    previousLog = Log::Current();
    Log::Current() = &log;
  }

  void TearDown() override {
    Log::Current() = previousLog;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::function<double()> Clock() {
    return [this] { return now; };
  }

  bool Logged(LogLevel level, std::string_view part) {
    for (LogLine& line : log.TakeLines()) lines.push_back(std::move(line));
    for (const LogLine& line : lines)
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir;
  double now = 0.0;
  Log log;
  std::vector<LogLine> lines;
  Log* previousLog = nullptr;
};

}  // namespace engine
