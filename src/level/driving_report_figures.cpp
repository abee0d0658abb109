/*
 * Scores a drive and converts its figures to and from JSON. PenaltyPoints is the one source of the
 * score: Stars puts its sum into bands, BetterDrive ranks with both, and ReportJson writes both
 * out. ReportFromJson checks each field it takes through ReadCount, ReadAmount or a type test, and
 * gives back either a whole report or none.
 */
#include "level/driving_report_figures.h"

namespace game {

namespace {

// These weights are multiples of a half, which float holds exactly, so ordinary sums carry no
// rounding error into the star limits or the equality test in BetterDrive.
constexpr float kFinePoints = 2.f;
constexpr float kRedLightPoints = 2.f;
constexpr float kVehicleContactPoints = 2.f;
constexpr float kWallContactPoints = 1.f;
constexpr float kKerbContactPoints = 0.5f;
constexpr float kHarshPoints = 0.5f;
constexpr float kLoosePlacePoints = 1.f;
// Both limits are exclusive: exactly 1 point already costs the third star, and exactly 3 the
// second.
constexpr float kThreeStarsBelow = 1.f;
constexpr float kTwoStarsBelow = 3.f;

// Saved reports are outside data: every number is checked before it is used.
bool ReadCount(const nlohmann::json& j, const char* key, int& out, std::string& error) {
  const auto it = j.find(key);
  // A value written as 3.0 is refused, since it is not stored as an integer. The range is tested
  // on the JSON value itself, before get<int> could narrow a huge one.
  if (it == j.end() || !it->is_number_integer() || *it < 0 || *it > 1000000) {
    error = std::string("'") + key + "' must be a whole number from 0 to 1000000";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadAmount(const nlohmann::json& j, const char* key, float high, float& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) {
    error = std::string("'") + key + "' must be a number";
    return false;
  }
  const double v = it->get<double>();
  // Phrased as what must hold, so NaN fails too. `out` is written only after the check passes.
  if (!(v >= 0.0 && v <= high)) {
    error = std::string("'") + key + "' must be from 0 to " + std::to_string(static_cast<long long>(high));
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

}  // namespace

// One fine, one kerb contact and one askew stop make 2 + 0.5 + 1 = 3.5 points, which is one star;
// the kerb contact alone would leave three.
float PenaltyPoints(const DrivingReportFigures& f) {
  float points = kFinePoints * static_cast<float>(f.fines) + kRedLightPoints * static_cast<float>(f.redLights) +
                 kVehicleContactPoints * static_cast<float>(f.vehicleContacts) +
                 kWallContactPoints * static_cast<float>(f.wallContacts) +
                 kKerbContactPoints * static_cast<float>(f.kerbContacts) +
                 kHarshPoints * static_cast<float>(f.harshBrakes + f.harshAccelerations);
  // A stop that misses both limits still adds just one point, and one exactly on a limit adds
  // none.
  for (const StopPrecision& stop : f.stops)
    if (stop.offset > kPreciseStopOffset || stop.angle > kPreciseStopAngle) points += kLoosePlacePoints;
  // The lower share is tested first, so the two penalties never add up: 45 % costs 2 points, 65 %
  // costs 1 and 80 % nothing.
  if (f.comfort < kUncomfortableShare) points += 2.f;
  else if (f.comfort < kComfortableShare) points += 1.f;
  return points;
}

int Stars(const DrivingReportFigures& f) {
  const float points = PenaltyPoints(f);
  if (points < kThreeStarsBelow) return 3;
  if (points < kTwoStarsBelow) return 2;
  return 1;
}

// A strict order: for two equal drives it answers false both ways round. Time decides only when
// stars and points are equal.
bool BetterDrive(const DrivingReportFigures& a, const DrivingReportFigures& b) {
  if (a.finished != b.finished) return a.finished;
  if (Stars(a) != Stars(b)) return Stars(a) > Stars(b);
  if (PenaltyPoints(a) != PenaltyPoints(b)) return PenaltyPoints(a) < PenaltyPoints(b);
  return a.seconds < b.seconds;
}

// The penalty and stars are worked out afresh here for whoever reads the JSON. ReportFromJson
// ignores them, so editing them in a saved report does not change its score.
nlohmann::json ReportJson(const DrivingReportFigures& f) {
  nlohmann::json stops = nlohmann::json::array();
  for (const StopPrecision& s : f.stops) stops.push_back({{"distance_m", s.distance}, {"offset_m", s.offset}, {"angle_deg", s.angle}});
  return {{"mode", f.mode},
          {"level", f.level},
          {"finished", f.finished},
          {"seconds", f.seconds},
          {"distance_m", f.distance},
          {"fines", f.fines},
          {"kerb_contacts", f.kerbContacts},
          {"wall_contacts", f.wallContacts},
          {"vehicle_contacts", f.vehicleContacts},
          {"harsh_brakes", f.harshBrakes},
          {"harsh_accelerations", f.harshAccelerations},
          {"red_lights", f.redLights},
          {"comfort", f.comfort},
          {"stops", stops},
          {"penalty", PenaltyPoints(f)},
          {"stars", Stars(f)}};
}

std::optional<DrivingReportFigures> ReportFromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a report must be a JSON object";
    return std::nullopt;
  }
  DrivingReportFigures f;
  constexpr float kLongest = 1e7f;
  // The chain stops at the first bad field, so `error` names that one.
  if (!ReadCount(j, "mode", f.mode, error) || !ReadCount(j, "level", f.level, error) ||
      !ReadAmount(j, "seconds", kLongest, f.seconds, error) ||
      !ReadAmount(j, "distance_m", kLongest, f.distance, error) || !ReadCount(j, "fines", f.fines, error) ||
      !ReadCount(j, "kerb_contacts", f.kerbContacts, error) || !ReadCount(j, "wall_contacts", f.wallContacts, error) ||
      !ReadCount(j, "vehicle_contacts", f.vehicleContacts, error) ||
      !ReadCount(j, "harsh_brakes", f.harshBrakes, error) ||
      !ReadCount(j, "harsh_accelerations", f.harshAccelerations, error) ||
      !ReadCount(j, "red_lights", f.redLights, error) || !ReadAmount(j, "comfort", 100.f, f.comfort, error))
    return std::nullopt;
  const auto finished = j.find("finished");
  if (finished == j.end() || !finished->is_boolean()) {
    error = "'finished' must be true or false";
    return std::nullopt;
  }
  f.finished = finished->get<bool>();
  const auto stops = j.find("stops");
  // The length is checked before the loop, which bounds the work an oversized list could cause.
  if (stops == j.end() || !stops->is_array() || stops->size() > 64) {
    error = "'stops' must be a list of at most 64 stops";
    return std::nullopt;
  }
  for (const nlohmann::json& s : *stops) {
    StopPrecision stop;
    if (!s.is_object() || !ReadAmount(s, "distance_m", kLongest, stop.distance, error) ||
        !ReadAmount(s, "offset_m", kLongest, stop.offset, error) ||
        !ReadAmount(s, "angle_deg", 90.f, stop.angle, error)) {
      if (error.empty()) error = "a stop must be an object";
      // The prefix shows that the bad field belongs to a stop, since ReadAmount names only the
      // key.
      error = "stops: " + error;
      return std::nullopt;
    }
    f.stops.push_back(stop);
  }
  return f;
}

}  // namespace game
