/*
 * Routes each line to the log current on this thread, which stores it and then echoes it by level,
 * or straight to stderr and the process sink when there is none.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {

// Returned by reference so that a caller can also install or clear the thread's log.
Log*& Log::Current() {
  thread_local Log* current = nullptr;
  return current;
}

std::function<void(LogLevel, std::string_view)>& Log::ProcessSink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "debug";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (Log* log = Current()) {
    log->Append(level, text);
    return;
  }
  // With no log to keep them, debug lines are dropped.
  if (level == LogLevel::Debug) return;
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  if (ProcessSink()) ProcessSink()(level, text);
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Append(LogLevel level, std::string_view text) {
  // Drops half at once, so the costly shift is rare: at 20000 lines the oldest 10000 go.
  if (lines_.size() >= maxLines) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(maxLines / 2));
  lines_.push_back(LogLine{level, clock ? clock() : 0.0, std::string(text)});
  // Checked after storing, so quiet lines still reach TakeLines.
  if (static_cast<int>(level) < static_cast<int>(echoLevel)) return;
  if (echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  if (ProcessSink()) ProcessSink()(level, text);
}

std::vector<LogLine> Log::TakeLines() {
  std::vector<LogLine> out;
  out.swap(lines_);
  return out;
}

}  // namespace engine
