#pragma once

#include "platform/core/log.h"

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Runs a callback handed to a service. An exception it throws is logged and
// stops there, so one faulty listener never breaks a service's Pump or the
// callbacks queued after it. An empty callback is skipped.
template <class Callback, class... Args>
void GuardedCall(const char* what, const Callback& callback, Args&&... args) {
  if (!callback) return;
  try {
    callback(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": a callback threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + ": a callback threw an unknown exception");
  }
}

}  // namespace engine
