/*
 * Sends JSON command lines to the driver of a headless game and checks the answers. The fixture
 * starts the game and registers the drive commands; a test then loads a city level, gives a drive
 * or autopilot command, advances simulated time, and reads the bus back with the vehicle command.
 * State carries over between commands: held pedals, the autopilot and its driving style all last
 * until changed, so the order of the lines in a test matters.
 */
#include "app/driver.h"
#include "app/driver_drive_commands.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "scenes/level_scene_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class BotDriveCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("busgame-drive-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run with the same process id, so saved preferences cannot
    // leak into this one.
    fs::remove_all(dir);
    app::CommandLine o;
    o.headless = true;
    o.dataDir = dir.string();
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    driver = std::make_unique<app::Driver>(*game);
    app::RegisterDriveCommands(*driver);
  }
  void TearDown() override {
    // The driver was built on a reference to the game, so it goes first, and the folder is deleted
    // only when nothing uses it any more.
    driver.reset();
    game.reset();
    fs::remove_all(dir);
  }
  // The first level scene ("CitySunny"), registered here under its own build index.
  void LoadCityLevel() {
    engine::Engine& e = game->engine();
    // The count before registering is the index that the first newly registered scene will get, so
    // it must be read before the next line.
    const int index = e.scenes.sceneCountInBuildSettings();
    scenes::RegisterLevelScenes(e);
    e.scenes.LoadScene(index);
    // Carries out the requested load now; the two frames that follow let the new scene start up
    // before a test talks to it.
    e.scenes.ProcessLoads();
    Run(R"({"cmd":"frames","count":2})");
  }
  Json Run(const std::string& line) { return driver->HandleLine(line); }

  fs::path dir;
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<app::Driver> driver;
};

TEST_F(BotDriveCommands, BadCommandsFailWithAClearMessage) {
  // Must run before the level is loaded, while there is no bus to report on.
  EXPECT_NE(Run(R"({"cmd":"vehicle"})").value("error", "").find("no player vehicle"), std::string::npos);
  LoadCityLevel();
  // Each line breaks one rule and is paired with the part of the message that names the command
  // and the field. The texts are searched for within the answer, so wording after the matched part
  // may vary.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"cmd":"drive","throttle":2})", "drive: field 'throttle' must be between 0 and 1"},
      {R"({"cmd":"drive","steer":-1.5})", "drive: field 'steer' must be between -1 and 1"},
      {R"({"cmd":"drive","brake":"full"})", "drive: field 'brake' must be a number"},
      {R"({"cmd":"drive","gear":"park"})", "drive: field 'gear' must be"},
      {R"({"cmd":"drive","handbrake":1})", "drive: field 'handbrake' must be true or false"},
      {R"({"cmd":"autopilot"})", "autopilot: missing field 'on'"},
      {R"({"cmd":"autopilot","on":"yes"})", "autopilot: field 'on' must be true or false"},
      {R"({"cmd":"autopilot","on":true,"cruise_kmh":200})", "autopilot: field 'cruise_kmh' must be between 10 and 90"},
      {R"({"cmd":"autopilot","on":true,"speeding":"fast"})", "autopilot: field 'speeding' must be true or false"},
  };
  for (const auto& [line, error] : cases) {
    const Json answer = Run(line);
    EXPECT_FALSE(answer["ok"].get<bool>()) << line;
    EXPECT_NE(answer.value("error", "").find(error), std::string::npos) << line << " -> " << answer.dump();
  }
}

TEST_F(BotDriveCommands, DriveHoldsInputAndVehicleReportsIt) {
  LoadCityLevel();
  const Json still = Run(R"({"cmd":"vehicle"})");
  ASSERT_TRUE(still["ok"].get<bool>()) << still.dump();
  EXPECT_FLOAT_EQ(still["speed"].get<float>(), 0.f);
  EXPECT_TRUE(still["canControl"].get<bool>());
  EXPECT_FALSE(still["kinematic"].get<bool>());
  // The bus starts out facing +Z, which is why progress is measured on the third position value
  // below.
  EXPECT_EQ(still["forward"], Json::array({0.0, 0.0, 1.0}));

  EXPECT_TRUE(Run(R"({"cmd":"drive","throttle":1})")["ok"].get<bool>());
  // Only time is advanced here; no second drive command is sent, so the speed gained comes from
  // the held throttle.
  Run(R"({"cmd":"advance","seconds":4})");
  const Json moving = Run(R"({"cmd":"vehicle"})");
  EXPECT_GT(moving["speed"].get<float>(), 15.f) << "the throttle stays held between commands";
  EXPECT_GT(moving["position"][2].get<float>(), still["position"][2].get<float>() + 10.f);

  Run(R"({"cmd":"drive","brake":1})");
  Run(R"({"cmd":"advance","seconds":5})");
  EXPECT_LT(Run(R"({"cmd":"vehicle"})")["speed"].get<float>(), 0.1f);
}

TEST_F(BotDriveCommands, AutopilotTakesTheBusAndGivesItBack) {
  LoadCityLevel();
  const Json on = Run(R"({"cmd":"autopilot","on":true})");
  EXPECT_EQ(on["vehicle"], "Bus");
  Run(R"({"cmd":"advance","seconds":4})");
  const Json driving = Run(R"({"cmd":"vehicle"})");
  ASSERT_TRUE(driving.contains("autopilot")) << driving.dump();
  EXPECT_EQ(driving["autopilot"]["phase"], "driving");
  EXPECT_GT(driving["speed"].get<float>(), 10.f);

  // The autopilot is released before the brake is pressed, so the stop that follows can be
  // credited to the player's input.
  Run(R"({"cmd":"autopilot","on":false})");
  Run(R"({"cmd":"drive","brake":1})");
  Run(R"({"cmd":"advance","seconds":5})");
  const Json back = Run(R"({"cmd":"vehicle"})");
  EXPECT_FALSE(back.contains("autopilot"));
  EXPECT_LT(back["speed"].get<float>(), 0.1f) << "the player's brake drives the bus again";
}

// The optional style fields are kept for the next commands and levels;
// leaving them out changes nothing.
TEST_F(BotDriveCommands, AutopilotKeepsItsDrivingStyle) {
  LoadCityLevel();
  const Json fast = Run(R"({"cmd":"autopilot","on":true,"cruise_kmh":75,"speeding":true})");
  ASSERT_TRUE(fast["ok"].get<bool>()) << fast.dump();
  EXPECT_FLOAT_EQ(fast["cruise_kmh"].get<float>(), 75.f);
  EXPECT_TRUE(fast["speeding"].get<bool>());
  // Names no style fields, so the answer must still show 75 km/h and speeding from the line
  // before.
  const Json again = Run(R"({"cmd":"autopilot","on":true})");
  EXPECT_FLOAT_EQ(again["cruise_kmh"].get<float>(), 75.f);
  EXPECT_TRUE(again["speeding"].get<bool>());
  EXPECT_FALSE(Run(R"({"cmd":"autopilot","on":true,"speeding":false})")["speeding"].get<bool>());
}

// City level 1 has a speed camera at z = 330 on its first straight: a bot
// cruising at 80 km/h slows to keep under 60 past it, and no police stop is armed.
TEST_F(BotDriveCommands, TheBotKeepsUnderSixtyPastASpeedCamera) {
  // The level choice is stored before the scene loads, so that the level starts with it.
  Run(R"({"cmd":"set_pref","key":"SelectedLevel","int":1})");
  LoadCityLevel();
  Run(R"({"cmd":"autopilot","on":true,"cruise_kmh":80,"speeding":false})");
  float fastest = 0.f, fastestPast = 0.f;
  // At most 400 steps of 0.25 s, or 100 simulated seconds; normally the loop ends when the bus
  // leaves the first straight.
  for (int i = 0; i < 400; ++i) {
    Run(R"({"cmd":"advance","seconds":0.25})");
    const Json v = Run(R"({"cmd":"vehicle"})");
    const float z = v["position"][2].get<float>();
    const float x = v["position"][0].get<float>();
    // Turning off sideways or passing z = 400 ends the measurement, so speeds on later roads do
    // not count.
    if (x > 1.f || z > 400.f) break;
    fastest = std::max(fastest, v["speed"].get<float>());
    // The window runs from 20 before the camera to 10 after it, so slowing down too late would
    // show up as well.
    if (z > 310.f && z < 340.f) fastestPast = std::max(fastestPast, v["speed"].get<float>());
  }
  EXPECT_GT(fastest, 62.f) << "it cruises faster than the limit elsewhere";
  // The past-camera maximum starts at 0, so without this check a bus that never reached the window
  // would pass the limit test below.
  EXPECT_GT(fastestPast, 30.f) << "it drove past the camera";
  EXPECT_LT(fastestPast, 60.f);
  EXPECT_FALSE(Run(R"({"cmd":"get","path":"PoliceStop 0"})")["active"].get<bool>());
}

}  // namespace
