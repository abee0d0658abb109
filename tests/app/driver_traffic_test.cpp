// The `traffic` command on a City level the bot drives: what it answers and
// that a seeded run answers the same every time.

#include "app/driver.h"
#include "app/game_app.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Json = nlohmann::json;

// One game with a fixed seed and a data directory of its own, so a run depends on nothing but the
// commands it is given. The directory is declared first and so is removed last, after the driver
// and the game.
class TrafficRun {
 public:
  explicit TrafficRun(const std::string& tag) : dataDir_(tag) {
    app::CommandLine o;
    o.headless = true;
    o.seed = 5;
    o.dataDir = (dataDir_.path() / "data").string();
    game_ = std::make_unique<app::GameApp>(o);
    std::string error;
    // The ASSERT macros return from the function they are in and can't be used in a constructor,
    // so the result is kept and the tests ask started() before running commands.
    started_ = game_->Start(error);
    driver_ = std::make_unique<app::Driver>(*game_);
  }
  bool started() const { return started_; }
  Json Run(const std::string& line) { return driver_->HandleLine(line); }

  // City level 4 in the rain, the bot at the wheel for `seconds`, then what the traffic is doing.
  Json TrafficAfter(int seconds) {
    // Mode and level are stored before the scene is loaded, and the bot takes the wheel once it is
    // there. The first command that fails ends the setup, and its answer is returned so that the
    // test prints the real cause.
    for (const char* line : {R"({"cmd":"set_pref","key":"SelectedMode","int":0})",
                             R"({"cmd":"set_pref","key":"SelectedLevel","int":4})",
                             R"({"cmd":"load_scene","name":"CityRainy"})", R"({"cmd":"autopilot","on":true})"}) {
      const Json r = Run(line);
      if (!r.value("ok", false)) return r;
    }
    Run(R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}");
    return Run(R"({"cmd":"traffic"})");
  }

 private:
  test_support::ScopedTempDir dataDir_;
  std::unique_ptr<app::GameApp> game_;
  std::unique_ptr<app::Driver> driver_;
  bool started_ = false;
};

TEST(DriverTrafficTest, TrafficAnswersVehiclesAndPedestriansWithPositionSpeedAndState) {
  TrafficRun run("traffic-shape");
  ASSERT_TRUE(run.started());
  // Asked before any level is loaded: the command still succeeds, with empty lists rather than
  // missing ones.
  const Json none = run.Run(R"({"cmd":"traffic"})");
  ASSERT_TRUE(none["ok"].get<bool>()) << none.dump();
  EXPECT_EQ(none["vehicles"], Json::array()) << "no level, no traffic";
  EXPECT_EQ(none["pedestrians"], Json::array());

  const Json t = run.TrafficAfter(40);
  ASSERT_TRUE(t["ok"].get<bool>()) << t.dump();
  const std::set<std::string> vehicleStates{"driving", "following", "stopping", "waiting", "contact"};
  const std::set<std::string> walkerStates{"walking", "waiting", "crossing"};
  ASSERT_TRUE(t["vehicles"].is_array());
  ASSERT_FALSE(t["vehicles"].empty()) << "a City level has traffic";
  ASSERT_FALSE(t["pedestrians"].empty());
  // One vehicle above 5 km/h is enough, since at any moment others may be waiting or stopping.
  bool moving = false;
  for (const char* list : {"vehicles", "pedestrians"})
    for (const Json& o : t[list]) {
      ASSERT_TRUE(o["position"].is_array() && o["position"].size() == 3) << o.dump();
      for (const Json& c : o["position"]) ASSERT_TRUE(c.is_number()) << o.dump();
      ASSERT_TRUE(o["speed"].is_number()) << o.dump();
      EXPECT_GE(o["speed"].get<double>(), 0.0);
      EXPECT_LT(o["speed"].get<double>(), 60.0) << "km/h of city traffic";
      const std::string state = o["state"].get<std::string>();
      // The two lists have different sets of states: "crossing" is right for a pedestrian and
      // wrong for a vehicle.
      EXPECT_TRUE((std::string(list) == "vehicles" ? vehicleStates : walkerStates).count(state)) << state;
      if (std::string(list) == "vehicles" && o["speed"].get<double>() > 5.0) moving = true;
    }
  EXPECT_TRUE(moving) << "some traffic is on the move";
  ASSERT_TRUE(t["lights"].is_array());
  ASSERT_FALSE(t["lights"].empty());
  for (const Json& l : t["lights"]) EXPECT_TRUE(std::set<std::string>({"red", "amber", "green"}).count(l["lamp"]));
  EXPECT_EQ(t["redLightsRun"], 0);
}

TEST(DriverTrafficTest, TwoSeededRunsMeetTheSameTraffic) {
  // One game at a time: the engine a game runs on is the current one of its thread.
  auto answer = [](const char* tag) {
    // Local to the lambda, so the first game is gone before the second is built.
    TrafficRun run(tag);
    // A game that didn't start yields an answer shaped like the driver's own failures, so the
    // check on "ok" below reports it.
    return run.started() ? run.TrafficAfter(75) : Json{{"ok", false}, {"error", "did not start"}};
  };
  const Json a = answer("traffic-a");
  const Json b = answer("traffic-b");
  ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  // Two empty answers would also be equal, so this makes sure there was traffic to compare.
  EXPECT_FALSE(a["vehicles"].empty());
  // Comparing the full text covers every position, speed, state and lamp at once, so the smallest
  // difference between the runs shows.
  EXPECT_EQ(a.dump(), b.dump());
}

}  // namespace
