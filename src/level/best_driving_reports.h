#pragma once

// The best driving report of each level, kept as a saved text key per mode
// and level ("BestReport_City_0", "BestReport_OffRoad_3"). A saved report
// that cannot be read is ignored with a warning and replaced by the next one.

#include "level/driving_report_figures.h"

#include <optional>
#include <string>

namespace game {

class BestDrivingReports {
 public:
  static std::string Key(int mode, int level);
  // The saved best of the level, or nullopt (none yet, or damaged).
  static std::optional<DrivingReportFigures> Load(int mode, int level);
  // Saves the report when it beats the saved one; true when it did.
  static bool Offer(const DrivingReportFigures& figures);
};

}  // namespace game
