#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <string_view>

namespace engine::media_test {

// Runs n frames of dt seconds of real time.
inline void Frames(Engine& e, int n, double dt = 0.1) {
  for (int i = 0; i < n; ++i) e.Step(dt);
}

// True when a line at or above the level containing the text was written
// since the last call; the lines are consumed.
inline bool Logged(Engine& e, std::string_view text, LogLevel atLeast = LogLevel::Warning) {
  bool found = false;
  for (const LogLine& line : e.log.TakeLines())
    found |= line.level >= atLeast && line.text.find(text) != std::string::npos;
  return found;
}

}  // namespace engine::media_test
