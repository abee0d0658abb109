// The stars rule, and the best report of each level kept as a saved key:
// a better drive replaces it, a worse one does not, and a saved report that
// cannot be read is ignored with a warning and replaced, never trusted.

#include "level/best_driving_reports.h"
#include "level/driving_report_figures.h"

#include "platform/core/engine.h"
#include "platform/core/outside_json.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"

#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using game::DrivingReportFigures;

// One change made to otherwise clean figures, with the points and stars it must lead to.
struct StarCase {
  const char* what;
  std::function<void(DrivingReportFigures&)> change;
  float points;
  int stars;
};

// Kerbs, harsh brakes and harsh starts cost 0.5 each, a wall 1, and a fine, a red light or a
// vehicle hit 2. Comfort below 80 costs 1 and below 50 costs 2. Less than 1 point keeps three
// stars, and 3 points leave one: a fine and a harsh start make 2.5 and still earn two, a fine and
// a wall make 3 and earn one.
TEST(DrivingReportStars, PenaltyPointsGiveOneToThreeStars) {
  const StarCase cases[] = {
      {"a clean drive", [](DrivingReportFigures&) {}, 0.f, 3},
      {"one kerb", [](DrivingReportFigures& f) { f.kerbContacts = 1; }, 0.5f, 3},
      {"a kerb and a harsh brake", [](DrivingReportFigures& f) { f.kerbContacts = f.harshBrakes = 1; }, 1.f, 2},
      {"one wall", [](DrivingReportFigures& f) { f.wallContacts = 1; }, 1.f, 2},
      {"one fine", [](DrivingReportFigures& f) { f.fines = 1; }, 2.f, 2},
      {"one red light", [](DrivingReportFigures& f) { f.redLights = 1; }, 2.f, 2},
      {"a fine and a harsh start", [](DrivingReportFigures& f) { f.fines = f.harshAccelerations = 1; }, 2.5f, 2},
      {"a fine and a wall", [](DrivingReportFigures& f) { f.fines = f.wallContacts = 1; }, 3.f, 1},
      {"a car hit and a red light", [](DrivingReportFigures& f) { f.vehicleContacts = f.redLights = 1; }, 4.f, 1},
      {"comfort just under 80 %", [](DrivingReportFigures& f) { f.comfort = 79.9f; }, 1.f, 2},
      {"comfort at 80 %", [](DrivingReportFigures& f) { f.comfort = 80.f; }, 0.f, 3},
      {"comfort under 50 %", [](DrivingReportFigures& f) { f.comfort = 49.f; }, 2.f, 2},
      {"a stop 1 m off the line, square", [](DrivingReportFigures& f) { f.stops = {{5.f, 1.f, 10.f}}; }, 0.f, 3},
      {"a stop 1.2 m off the line", [](DrivingReportFigures& f) { f.stops = {{1.2f, 1.2f, 0.f}}; }, 1.f, 2},
      {"a stop askew", [](DrivingReportFigures& f) { f.stops = {{0.f, 0.f, 12.f}}; }, 1.f, 2},
      {"both stops loose and a wall",
       [](DrivingReportFigures& f) {
         // Figures of a stop are distance from the centre, offset from the line, and angle. The
         // first is 2 m off the line and the second 30 degrees askew, one point each, and the wall
         // makes 3.
         f.stops = {{0.f, 2.f, 0.f}, {0.f, 0.f, 30.f}};
         f.wallContacts = 1;
       },
       3.f, 1},
  };
  for (const StarCase& c : cases) {
    DrivingReportFigures f;
    c.change(f);
    EXPECT_FLOAT_EQ(game::PenaltyPoints(f), c.points) << c.what;
    EXPECT_EQ(game::Stars(f), c.stars) << c.what;
  }
}

class BestDrivingReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    e.log.echo = false;
    // The best reports are kept through PlayerPrefs, which needs these services; they write into
    // the temporary folder, so no real save is touched.
    e.AddSubsystem<engine::PlatformServices>(engine::PlatformServices::Options{dir.path(), dir.path(), "", true, "t"});
    // The report functions are static and take no engine, so they work on the current one.
    e.MakeCurrent();
  }

  // The stop is within the limits and costs nothing, so the kerbs alone set the points, 0.5 each,
  // and the seconds serve to break ties. Mode 1 and level 2 match the OffRoad key used in the
  // tests.
  static DrivingReportFigures Drive(int kerbs, float seconds) {
    DrivingReportFigures f;
    f.mode = 1;
    f.level = 2;
    f.finished = true;
    f.kerbContacts = kerbs;
    f.seconds = seconds;
    f.stops = {{2.f, 0.5f, 3.f}};
    return f;
  }

  // Levels compare by severity, so errors count as well as warnings.
  bool Warned(const std::string& text) {
    bool found = false;
    for (const engine::LogLine& line : e.log.TakeLines())
      found |= line.level >= engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
    return found;
  }

  // Declared before the engine, so the folder outlives it and is still there while the engine
  // shuts down.
  test_support::ScopedTempDir dir{"best-report"};
  engine::Engine e;
};

TEST_F(BestDrivingReportsTest, KeepsTheBestDriveOfEachLevel) {
  EXPECT_EQ(game::BestDrivingReports::Key(1, 2), "BestReport_OffRoad_2");
  EXPECT_EQ(game::BestDrivingReports::Key(0, 9), "BestReport_City_9");
  EXPECT_FALSE(game::BestDrivingReports::Load(1, 2));

  // Three kerbs make 1.5 points and four make 2, both worth two stars, yet the quicker drive with
  // four is turned down: time counts only when the points are equal.
  EXPECT_TRUE(game::BestDrivingReports::Offer(Drive(3, 90.f)));  // the first is the best so far
  EXPECT_FALSE(game::BestDrivingReports::Offer(Drive(4, 60.f)));  // fewer stars lose, however quick
  EXPECT_FALSE(game::BestDrivingReports::Offer(Drive(3, 95.f)));  // as good but slower
  EXPECT_TRUE(game::BestDrivingReports::Offer(Drive(3, 80.f)));   // as good and quicker
  EXPECT_TRUE(game::BestDrivingReports::Offer(Drive(0, 120.f)));  // more stars win
  const auto best = game::BestDrivingReports::Load(1, 2);
  ASSERT_TRUE(best);
  EXPECT_EQ(*best, Drive(0, 120.f));
  EXPECT_FALSE(game::BestDrivingReports::Load(0, 2));  // the other mode's level 2 is its own
  EXPECT_FALSE(Warned(""));
}

TEST_F(BestDrivingReportsTest, ADamagedSavedReportIsIgnoredAndReplaced) {
  const std::string good = game::ReportJson(Drive(0, 10.f)).dump();
  // Each text fails at a different step: some are not JSON, some lack fields, and some hold a
  // number out of range, such as 1e300, which no float can hold. The lengths 9, 15 and 11 count
  // the exact characters replaced or kept, the last one including the NUL. If a searched field
  // were renamed, replace would throw on the missing position rather than leave the text good.
  const std::string damaged[] = {
      "not json at all",
      good.substr(0, good.size() / 2),                                    // cut short
      R"({"mode":1})",                                                    // fields missing
      std::string(good).replace(good.find("\"fines\":0"), 9, "\"fines\":-3"),  // a count below 0
      std::string(good).replace(good.find("\"comfort\":100.0"), 15, "\"comfort\":1e300"),
      "[1,2,3]",
      std::string("{\"mode\":1\0}", 11),
  };
  for (const std::string& text : damaged) {
    // Writes the key directly, over the good report the previous round left there, so each text
    // starts from a damaged save.
    engine::PlayerPrefs::SetString("BestReport_OffRoad_2", text);
    EXPECT_FALSE(game::BestDrivingReports::Load(1, 2)) << text;
    // The warning has to name the key, so that whoever reads the log can find the save it is
    // about.
    EXPECT_TRUE(Warned("BestReport_OffRoad_2")) << text;
    EXPECT_TRUE(game::BestDrivingReports::Offer(Drive(5, 300.f))) << text;  // even a poor drive replaces it
    EXPECT_EQ(game::BestDrivingReports::Load(1, 2), Drive(5, 300.f)) << text;
  }
}

TEST(DrivingReportJson, AReportReadsBackAsItWasWritten) {
  DrivingReportFigures f;
  f.mode = 1;
  f.level = 7;
  f.seconds = 123.456f;
  f.distance = 1234.5f;
  // The seven counts from here run from 1 to 7, so two fields swapped in writing or reading cannot
  // cancel out unseen.
  f.fines = 1;
  f.kerbContacts = 2;
  f.wallContacts = 3;
  f.vehicleContacts = 4;
  f.harshBrakes = 5;
  f.harshAccelerations = 6;
  f.redLights = 7;
  f.comfort = 66.6f;
  f.stops = {{1.5f, 0.25f, 3.75f}, {0.1f, 0.f, 89.f}};
  f.finished = true;
  const nlohmann::json j = game::ReportJson(f);
  // The stars are worked out from the figures when the report is written. These add up to 35.5
  // points, far past the 3 that leave one star.
  EXPECT_EQ(j["stars"], 1);
  // Goes through text and the parser for outside data instead of handing the JSON value over, so
  // number formatting is tested too.
  const engine::OutsideJson parsed = engine::ParseOutsideJson(j.dump());
  ASSERT_TRUE(parsed.value);
  std::string error;
  EXPECT_EQ(game::ReportFromJson(*parsed.value, error), f) << error;
}

}  // namespace
