/*
 * Gives scripts three commands on the simulated advert network: `ads` changes how it behaves,
 * `ad_state` reports what it holds and shows, and `close_ad` closes the full-screen advert. The
 * handlers keep nothing between commands: each asks Network() for the advert network when it runs
 * and fails if there are no platform services. `ad_state` also reads the cool-down from the game's
 * AdmobManager, which is looked up apart from the network and may be missing.
 */
#include "app/driver.h"

#include "ads/admob_manager.h"
#include "platform/core/engine.h"

#include "platform/services/ad_simulated_network.h"
#include "platform/services/platform_services.h"

#include <optional>
#include <string>

namespace app {

using Json = nlohmann::json;

namespace {

// Longer than any advert a network takes to load.
constexpr double kMaxLatencySeconds = 3600.0;

// The lookup happens when a command runs, not at registration, so the commands can be registered
// before the services exist. `cmd` becomes the start of the failure message.
engine::AdSimulatedNetwork& Network(const std::string& cmd) {
  engine::PlatformServices* s = engine::PlatformServices::Get();
  if (!s) Driver::Fail(cmd + ": the game has no advert network");
  return s->ads();
}

}  // namespace

void RegisterAdCommands(Driver& driver) {
  // Every field is checked before any is applied, so a refused command changes nothing.
  driver.Register("ads", {"fill", "latency", "viewer", "cannot_show"}, [](const Json& c) {
    engine::AdSimulatedNetwork& n = Network("ads");
    // Called for its type check alone; the value is read again once the other fields have passed.
    if (c.contains("fill")) Driver::BoolField(c, "fill");
    std::optional<double> latency;
    if (c.contains("latency")) {
      latency = Driver::NumberField(c, "latency");
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // too.
      if (!(*latency >= 0.0 && *latency <= kMaxLatencySeconds))
        Driver::Fail("ads: latency must be a number of seconds from 0 to 3600", DriverErrorCode::OutOfRange);
    }
    std::optional<std::string> viewer;
    if (c.contains("viewer")) {
      viewer = Driver::StringField(c, "viewer");
      if (*viewer != "watch" && *viewer != "close_early" && *viewer != "fail_to_open")
        Driver::Fail("ads: viewer must be \"watch\", \"close_early\" or \"fail_to_open\"", DriverErrorCode::OutOfRange);
    }
    if (c.contains("cannot_show")) Driver::BoolField(c, "cannot_show");
    // From here on the settings change. A field left out keeps its setting, so `ads` with no
    // fields changes nothing.
    if (c.contains("fill")) n.SetFill(Driver::BoolField(c, "fill"));
    if (latency) n.SetLatency(*latency);
    if (viewer) n.SetViewer(*viewer);
    if (c.contains("cannot_show")) n.SetCannotShow(Driver::BoolField(c, "cannot_show"));
    return Json::object();
  });

  driver.Register("ad_state", {}, [](const Json&) {
    // The state is held by value, so the banners, screen and loaded lists below all come from one
    // call.
    const engine::AdSimulatedState s = Network("ad_state").State();
    Json banners = Json::array();
    for (const auto& b : s.banners)
      banners.push_back(Json{{"unit", b.unitId},
                             {"size", engine::AdSizeKindName(b.size.kind)},
                             {"width", b.size.width},
                             {"height", b.size.height},
                             {"position", engine::AdPositionName(b.position)},
                             {"x", b.x},
                             {"y", b.y},
                             {"loaded", b.loaded},
                             {"visible", b.visible}});
    // Stays null while no full-screen advert is up, so the "screen" key is there either way.
    Json screen = nullptr;
    if (s.screen)
      screen = Json{{"format", engine::AdFormatName(s.screen->format)},
                    {"unit", s.screen->unitId},
                    {"viewer", engine::AdViewerName(s.screen->viewer)},
                    {"shown", s.screen->secondsShown},
                    {"button_in", s.screen->secondsUntilButton},
                    {"reward_earned", s.screen->rewardEarned}};
    Json loaded = Json::array();
    for (const auto& l : s.loaded)
      loaded.push_back(Json{{"format", engine::AdFormatName(l.format)}, {"unit", l.unitId}, {"count", l.count}});
    Json answer{{"banners", banners}, {"screen", screen}, {"loaded", loaded}, {"initialized", s.initialized},
                {"app_state", engine::AdAppStateName(s.appState)}};
    const game::AdmobManager* manager = engine::FindObjectOfType<game::AdmobManager>(true);
    // Both branches are wrapped in Json because the conditional needs one common type. Null means
    // no manager was found, which differs from a cool-down of 0.
    answer["cooldown_left"] = manager ? Json(manager->CoolDownLeft()) : Json(nullptr);
    return answer;
  });

  driver.Register("close_ad", {}, [](const Json&) {
    // No code is passed, so this failure gets the command's registered default, cannot_apply.
    if (!Network("close_ad").CloseNow()) Driver::Fail("close_ad: no full-screen advert is on screen");
    return Json::object();
  });
}

}  // namespace app
