#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Debug = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level = LogLevel::Debug;
  double realtime = 0.0;  // realtimeSinceStartup of the engine when written
  std::string text;
};

// A log that keeps its lines for the automation driver and echoes them to
// stderr. One log belongs to each engine; the static helpers write to the log
// of the engine current on this thread, or to stderr alone when there is none.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  void Append(LogLevel level, std::string_view text);
  // Lines written since the last call, oldest first.
  std::vector<LogLine> TakeLines();

  // Lines below this level are kept but not echoed to stderr.
  LogLevel echoLevel = LogLevel::Warning;
  bool echo = true;
  std::function<double()> clock;
  // Upper bound of kept lines; the oldest are dropped past it.
  std::size_t maxLines = 20000;

  static Log*& Current();
  // A copy of every line that is echoed (or would be, with echo off), for the
  // whole process: the game's log file. Set once at start-up; empty: none.
  static std::function<void(LogLevel, std::string_view)>& ProcessSink();

 private:
  std::vector<LogLine> lines_;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
