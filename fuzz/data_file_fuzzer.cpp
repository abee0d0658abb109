// Fuzzes the readers of the game's data files. The first byte picks the
// reader (a level of either mode, bus.json, buses.json, profile.json,
// sounds.json, ...); the rest is the file's text, read as the game reads it.

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "scenes/ad_placements_builder.h"
#include "scenes/level_data.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_cut_scene_data.h"
#include "scenes/profile_scene.h"
#include "scenes/remote_services_builder.h"
#include "scenes/reward_panels.h"
#include "scenes/scene_flow_registry.h"
#include "scenes/weather_selection_scene.h"
#include "state/app_settings.h"
#include "state/sound_data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The log is built once, on the first call, and the same object serves each later input, so lines
// from one input stay in it until TakeLines() empties it after the switch.
engine::Log& QuietLog() {
  static engine::Log log = [] {
    engine::Log l;
    l.echo = false;
    l.maxLines = 1000;
    return l;
  }();
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no selector byte: data[0] would read past its end, and size - 1 would wrap
  // round to a huge length.
  if (size < 1) return 0;
  engine::Log::Current() = &QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::OutsideJson parsed = engine::ParseOutsideJson(text);
  if (!parsed.value) return 0;
  // Refers into `parsed`, which must therefore outlive the reader calls below.
  const nlohmann::json& json = *parsed.value;
  static const scenes::BusData bus = scenes::DefaultBusData();
  std::string error;
  // The remainder maps any byte to a case, e.g. 48 ('0') gives 48 % 14 = 6, the sounds reader. A
  // new reader needs both a case and a larger modulus; changing the modulus also sends existing
  // corpus inputs to different readers.
  switch (data[0] % 14) {
    case 0: (void)scenes::ReadLevelData(json, "city_0.json", 0, 0, bus, error); break;
    case 1: (void)scenes::ReadLevelData(json, "offroad_0.json", 1, 0, bus, error); break;
    case 2: (void)scenes::ReadLevelData(json, "city_9.json", 0, 9, bus, error); break;
    case 3: (void)scenes::ReadBusData(json, "bus.json", error); break;
    case 4: (void)scenes::ReadBusList(json); break;
    case 5: (void)scenes::ReadProfileSettings(json); break;
    case 6: (void)game::SoundData::FromJson(json, "sounds.json"); break;
    case 7: (void)game::SoundData::SignVoicesFromJson(json, "sounds.json"); break;
    case 8: (void)game::AppSettings::FromJson(json, "settings.json"); break;
    case 9: (void)scenes::ReadWeatherList(json); break;
    case 10: (void)scenes::ReadMenuCutScene(json); break;
    case 11: (void)scenes::ReadRewardsSettings(json); break;
    case 12: (void)scenes::ReadSceneFlowSettings(json); break;
    // Two readers share this selector, so one input exercises both on the same JSON.
    case 13:
      (void)scenes::ReadRemoteServicesSettings(json);
      (void)scenes::ReadAdPlacementsSettings(json);
      break;
  }
  (void)QuietLog().TakeLines();
  // Results and `error` are discarded, so refused data also ends here; only a crash, an uncaught
  // exception, a sanitizer report or a fuzzer limit counts as a finding.
  return 0;
}
