/*
 * Turns a drive's figures into the text and star row of the report panel. ShowReport picks the
 * figures, has Lines format them, fills whichever text fields are set and then opens the panel.
 * With no figures at all it still opens, with a notice and zero stars.
 */
#include "level/report_panel.h"

#include "level/driving_report.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string Fixed(float value, int decimals) {
  char text[32];
  // snprintf cuts off text longer than the buffer instead of writing past it.
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

}  // namespace

std::string ReportPanel::Lines(const DrivingReportFigures& f) {
  // Rounded before the split, so 59.6 s becomes 60 and reads 1:00, never 0:60; 125 s reads 2:05.
  const int seconds = static_cast<int>(std::lround(f.seconds));
  std::string lines = "Time " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                      std::to_string(seconds % 60) + "    Distance " + Fixed(f.distance / 1000.f, 2) + " km\n";
  lines += "Fines " + std::to_string(f.fines) + "    Red lights " + std::to_string(f.redLights) + "\n";
  lines += "Kerbs " + std::to_string(f.kerbContacts) + "    Walls " + std::to_string(f.wallContacts) +
           "    Vehicles " + std::to_string(f.vehicleContacts) + "\n";
  lines += "Harsh braking " + std::to_string(f.harshBrakes) + "    Harsh acceleration " +
           std::to_string(f.harshAccelerations) + "\n";
  lines += "Passenger comfort " + Fixed(f.comfort, 0) + " %\n";
  for (std::size_t i = 0; i < f.stops.size(); ++i)
    lines += "Stop " + std::to_string(i + 1) + ": " + Fixed(f.stops[i].offset, 1) + " m off the line, " +
             Fixed(f.stops[i].angle, 0) + " deg\n";
  return lines;
}

void ReportPanel::ShowReport() {
  // A live report wins; the last finished drive is used only when there is none.
  const DrivingReport* live = DrivingReport::Instance.get();
  const DrivingReportFigures* figures = live ? &live->figures() : nullptr;
  if (!figures && DrivingReport::LastFinished()) figures = &*DrivingReport::LastFinished();
  if (reportText) reportText->text = figures ? Lines(*figures) : "No drive to report yet";
  if (reportStars) {
    const int stars = figures ? Stars(*figures) : 0;
    // Needs 0 to 3 stars, as a larger count would wrap the unsigned subtraction. Two stars give
    // "**-  2 stars".
    reportStars->text = std::string(static_cast<std::size_t>(stars), '*') + std::string(3 - static_cast<std::size_t>(stars), '-') +
                        "  " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
  }
  if (panel) panel->SetActive(true);
}

void ReportPanel::HideReport() {
  if (panel) panel->SetActive(false);
}

}  // namespace game
