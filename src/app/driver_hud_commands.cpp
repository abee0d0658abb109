// The `hud` command: the driving aids a player reads off the level HUD (the
// turn indicators, the line-up hint, the level map), and the indicators'
// switch, pressed as the HUD button would be.

#include "app/driver.h"
#include "level/line_up_hint.h"
#include "level/minimap.h"
#include "level/next_stop_pointer.h"
#include "level/turn_indicators.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace app {

using Json = nlohmann::json;

namespace {

// The words reported as the minimap's "target". The final return serves a value outside the enum.
const char* StopWord(game::NextStopPointer::StopKind kind) {
  switch (kind) {
    case game::NextStopPointer::StopKind::Pickup: return "pick-up";
    case game::NextStopPointer::StopKind::Fuel: return "fuel";
    case game::NextStopPointer::StopKind::Dropoff: return "drop-off";
  }
  return "stop";
}

}  // namespace

void RegisterHudCommands(Driver& driver) {
  driver.Register("hud", {"indicator"}, [](const Json& c) {
    // The indicators stand for the HUD as a whole: without them the command fails, while the hint
    // and the map below are optional.
    auto* indicators = engine::FindObjectOfType<game::TurnIndicators>(true);
    if (!indicators) Driver::Fail("hud: there is no level HUD in the loaded scenes", DriverErrorCode::NotFound);
    // The switch is made before the answer is built, so the answer already shows the new side.
    // Without the field the command just reads.
    if (c.contains("indicator")) {
      const std::string side = Driver::StringField(c, "indicator");
      if (side == "left") indicators->Switch(game::TurnIndicators::Side::Left);
      else if (side == "right") indicators->Switch(game::TurnIndicators::Side::Right);
      else if (side == "off") indicators->Switch(game::TurnIndicators::Side::None);
      else Driver::Fail("hud: field 'indicator' must be \"left\", \"right\" or \"off\"", DriverErrorCode::OutOfRange);
    }
    Json answer{{"indicator", game::TurnIndicators::SideName(indicators->side())},
                {"indicatorLit", indicators->lit()}};
    const auto* hint = engine::FindObjectOfType<game::LineUpHint>(true);
    // A scene without a hint object reads as empty text, so the key is there either way.
    answer["lineUp"] = hint ? hint->shown() : std::string();
    // Without a map the "minimap" key is missing altogether.
    if (const auto* map = engine::FindObjectOfType<game::Minimap>(true)) {
      // An unset panel counts as not shown. The hierarchy state is used, so a panel under a
      // switched-off parent is not shown either.
      const bool shown = map->panel && map->panel->activeInHierarchy();
      Json minimap{{"shown", shown}, {"routeDots", map->routeDotsShown()}};
      // Null while the map has no route target; otherwise one of StopWord's words.
      minimap["target"] = map->routeTarget() ? Json(StopWord(map->routeTarget()->kind)) : Json(nullptr);
      answer["minimap"] = minimap;
    }
    return answer;
  });
}

}  // namespace app
