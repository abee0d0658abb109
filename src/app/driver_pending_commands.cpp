#include "app/driver.h"

#include <string>

namespace app {

// Driver commands whose part of the game is not built yet answer a clear
// error instead of "unknown command", so scripts can tell the two apart.
void RegisterPendingCommands(Driver& driver) {
  static const char* const pending[] = {
      "click", "drag", "get", "expect", "events", "expect_event",
      "drive", "vehicle", "autopilot", "ads", "ad_state", "close_ad", "network", "remote", "device",
      "permission", "notifications",
  };
  for (const char* name : pending) {
    const std::string n = name;
    driver.Register(n, [n](const Driver::Json&) -> Driver::Json { Driver::Fail(n + ": not available yet"); });
  }
}

}  // namespace app
