// The driver's `report`: the driving report of the last level finished in
// this run, the one of the level in play, the level's saved best, and how a
// replay came out.

#include "app/drive_replay.h"
#include "app/driver.h"

#include "level/best_driving_reports.h"
#include "level/driving_report.h"

namespace app {

using Json = nlohmann::json;

void RegisterReportCommands(Driver& driver) {
  driver.Register("report", {}, [](const Json&) {
    const auto& last = game::DrivingReport::LastFinished();
    const game::DrivingReport* live = game::DrivingReport::Instance.get();
    Json answer{{"report", last ? game::ReportJson(*last) : Json(nullptr)},
                {"live", live && !live->finished() ? game::ReportJson(live->figures()) : Json(nullptr)}};
    if (last) {
      const auto best = game::BestDrivingReports::Load(last->mode, last->level);
      answer["best"] = best ? game::ReportJson(*best) : Json(nullptr);
    }
    if (Json verdict = ReplayVerdict(); !verdict.is_null()) answer["replay"] = verdict["replay"];
    return answer;
  });
}

}  // namespace app
