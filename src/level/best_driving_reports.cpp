/*
 * Stores one JSON report per mode and level in the player preferences. An offered drive is
 * compared with what Load gives back and written only if it wins. Load answers nullopt for both a
 * missing and an unreadable entry, so in either case Offer saves without comparing.
 */
#include "level/best_driving_reports.h"

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "platform/services/player_prefs.h"

namespace game {

// Mode 0 is City and every other value shares the OffRoad keys, so mode 1 with level 3 gives
// BestReport_OffRoad_3.
std::string BestDrivingReports::Key(int mode, int level) {
  return std::string("BestReport_") + (mode == 0 ? "City_" : "OffRoad_") + std::to_string(level);
}

std::optional<DrivingReportFigures> BestDrivingReports::Load(int mode, int level) {
  const std::string key = Key(mode, level);
  const std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return std::nullopt;
  engine::OutsideJson parsed = engine::ParseOutsideJson(text);
  std::string error = parsed.error;
  std::optional<DrivingReportFigures> figures;
  if (parsed.value) figures = ReportFromJson(*parsed.value, error);
  if (!figures) {
    engine::Log::Warning("saved report '" + key + "' cannot be read (" + error +
                         "); it is ignored and the next finished drive replaces it");
    return std::nullopt;
  }
  return figures;
}

bool BestDrivingReports::Offer(const DrivingReportFigures& figures) {
  const std::optional<DrivingReportFigures> best = Load(figures.mode, figures.level);
  if (best && !BetterDrive(figures, *best)) return false;
  engine::PlayerPrefs::SetString(Key(figures.mode, figures.level), ReportJson(figures).dump());
  return true;
}

}  // namespace game
