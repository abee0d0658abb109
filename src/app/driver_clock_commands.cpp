// The driver's commands on the device around the game: the wall clock and
// date, and the app going to the background and back.

#include "app/driver.h"
#include "app/game_app.h"
#include "app/simulated_wall_clock.h"
#include "platform/services/platform_services.h"
#include "platform/services/wall_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace app {

using Json = nlohmann::json;

namespace {

// The longest a single clock move may be: a leap year.
constexpr double kMaxAdvanceHours = 366.0 * 24.0;

// Formats seconds since the epoch as UTC. The floor matters before 1970: -0.5 becomes -1, the
// second it lies in, where a plain cast would give 0. The result is empty if the time cannot be
// converted or the text does not fit the buffer; the longer format used here takes 20 characters
// for a four-digit year.
std::string UtcText(double seconds, const char* format) {
  const auto whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm parts{};
  if (!gmtime_r(&whole, &parts)) return "";
  char text[32];
  return std::strftime(text, sizeof text, format, &parts) ? std::string(text) : std::string();
}

// Reads the clock once, so "seconds", "utc" and "date" agree even at a second's or a day's edge.
Json ClockAnswer(GameApp& app) {
  const double now = engine::WallClock::Now();
  Json answer{{"seconds", now},
              {"utc", UtcText(now, "%Y-%m-%dT%H:%M:%SZ")},
              {"date", UtcText(now, "%Y-%m-%d")},
              {"simulated", app.simulatedClock() != nullptr}};
  // Present only with a simulated clock. The clock counts in seconds: 5400 reads as 1.5 hours.
  if (const SimulatedWallClock* clock = app.simulatedClock()) answer["advanced_hours"] = clock->advanced() / 3600.0;
  return answer;
}

}  // namespace

void RegisterClockCommands(Driver& driver) {
  // Points at the app itself, so the handlers stored in the driver do not depend on the `driver`
  // parameter of this function.
  GameApp* game = &driver.app();

  driver.Register("clock", {"advance_hours"}, [game](const Json& c) {
    if (c.contains("advance_hours")) {
      const double hours = Driver::NumberField(c, "advance_hours");
      // Zero and negative moves are refused, so this command can only take the clock forward.
      if (!(hours > 0.0 && hours <= kMaxAdvanceHours))
        Driver::Fail("clock: field 'advance_hours' must be above 0 and at most 8784 (a leap year)",
                     DriverErrorCode::OutOfRange);
      SimulatedWallClock* clock = game->simulatedClock();
      if (!clock) Driver::Fail("clock: a window keeps the system clock; advance_hours works headless only");
      // The field is in hours and the clock takes seconds: 24 becomes 86400.
      clock->Advance(hours * 3600.0);
    }
    return ClockAnswer(*game);
  });

  driver.Register("app", {"state"}, [game](const Json& c) {
    if (c.contains("state")) {
      const std::string state = Driver::StringField(c, "state");
      if (state != "background" && state != "foreground")
        Driver::Fail("app: state must be \"background\" or \"foreground\"", DriverErrorCode::OutOfRange);
      const bool background = state == "background";
      // Asking for the state the app is already in fails with cannot_apply, so SetInBackground is
      // called here only for a real change.
      if (background == game->inBackground())
        Driver::Fail("app: the app is already in the " + state);
      game->SetInBackground(background);
    }
    return Json{{"state", game->inBackground() ? "background" : "foreground"}};
  });
}

}  // namespace app
