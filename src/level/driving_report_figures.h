#pragma once

// What a driving report says about one drive of a level, the rule that turns
// it into one to three stars, and its JSON form (the driver's `report`
// answer, the saved best report of a level).
//
// Stars come from penalty points:
//   a fine or a red light run           2 points each
//   a contact with another vehicle      2 points each
//   a wall contact                      1 point each
//   a kerb contact                      0.5 point each
//   a harsh brake or harsh acceleration 0.5 point each
//   a stop more than 1 m off the zone's centre line, or more than 10
//   degrees askew                       1 point each
//   passenger comfort under 80 %        1 point (under 50 %: 2 points)
// Under 1 point: three stars; under 3 points: two; otherwise one.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// How well the bus lined up at a stop when its doors opened.
// The game stops the bus as soon as it is wholly inside the zone, so how far
// along the zone it stands is the game's doing; how far it is off the zone's
// centre line, and how square it stands, are the driver's.
struct StopPrecision {
  float distance = 0.f;  // m on the ground from the bus's centre to the zone's
  float offset = 0.f;    // m sideways from the zone's centre line
  float angle = 0.f;     // degrees between the bus's heading and the zone's line, 0 to 90
  bool operator==(const StopPrecision&) const = default;
};

struct DrivingReportFigures {
  int mode = 0;
  int level = 0;
  float seconds = 0.f;   // game time from the level's start to the drop-off door opening
  float distance = 0.f;  // m driven
  int fines = 0;
  int kerbContacts = 0;
  int wallContacts = 0;
  int vehicleContacts = 0;
  int harshBrakes = 0;
  int harshAccelerations = 0;
  int redLights = 0;
  float comfort = 100.f;  // % of the time with passengers aboard that the ride was smooth
  std::vector<StopPrecision> stops;
  bool finished = false;  // the level was completed

  bool operator==(const DrivingReportFigures&) const = default;
};

inline constexpr float kPreciseStopOffset = 1.f;     // m
inline constexpr float kPreciseStopAngle = 10.f;     // degrees
inline constexpr float kComfortableShare = 80.f;     // %
inline constexpr float kUncomfortableShare = 50.f;   // %

float PenaltyPoints(const DrivingReportFigures& figures);
int Stars(const DrivingReportFigures& figures);
// a is a better drive than b: more stars, then fewer points, then quicker.
bool BetterDrive(const DrivingReportFigures& a, const DrivingReportFigures& b);

nlohmann::json ReportJson(const DrivingReportFigures& figures);
// The figures of a report in that form; nullopt and why when a field is
// missing, of the wrong type or out of range.
std::optional<DrivingReportFigures> ReportFromJson(const nlohmann::json& json, std::string& error);

}  // namespace game
