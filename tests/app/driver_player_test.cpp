// The driver acting as a player would: waits that cost only their frames,
// a scene that has started before until_scene returns, taps refused before a
// Start or in the background, the simulated wall clock, and what get and
// audio read off the game.

#include "app/driver.h"
#include "app/driver_object_watch.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/services/cloud_readiness_service.h"
#include "platform/services/platform_services.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "../support/headless_game_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// One list shared by every Probe, in the order the calls arrive. It outlives a single test, so
// SetUp clears it.
std::vector<std::string>& Record() {
  static std::vector<std::string> record;
  return record;
}

// Writes down its Start and what the device tells the app.
class Probe : public engine::Component {
 public:
  // Only Start entries carry the object's name. Pause and focus entries don't, so two active
  // probes show up as the same word twice.
  void Start() override { Record().push_back("start:" + gameObject().name); }
  void OnApplicationPause(bool paused) override { Record().push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focus) override { Record().push_back(focus ? "focus" : "blur"); }
};

// Builds one object for each thing the tests read: a button that is active from the start and one
// that isn't, a rotated and painted box, a camera with one culling distance of its own, and a
// silent looping source. Numbers set here are repeated in the expectations below, so change both
// together.
void BuildProbeScene(engine::Scene&) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  auto* button = engine::GameObject::Create("Tap", canvas);
  button->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  button->AddComponent<Probe>();
  auto* later = engine::GameObject::Create("Later", canvas);
  auto* laterRect = later->AddComponent<engine::RectTransform>();
  laterRect->sizeDelta = {200, 100};
  // Both buttons are 200 wide, so an offset of 400 leaves a gap of 200 between them and a tap on
  // one can't land on the other.
  laterRect->anchoredPosition = {400, 0};
  later->AddComponent<engine::Image>();
  later->AddComponent<engine::Button>();
  later->AddComponent<Probe>();
  // Left inactive, so its Start stays pending until a test activates it. That is why the first
  // frame of this scene records start:Tap alone.
  later->SetActive(false);

  auto* box = engine::GameObject::Create("Box");
  // A turn of 30 degrees about y, which as a quaternion is y = sin 15° and w = cos 15°.
  box->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.f, 30.f, 0.f))));
  auto* renderer = box->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Paint");
  material->color = {1.f, 0.5f, 0.f, 1.f};
  renderer->SetSharedMaterial(material);
  auto* camera = engine::GameObject::Create("Eye")->AddComponent<engine::Camera>();
  camera->farClipPlane = 100.f;
  // Only layer 8 gets a distance of its own; the other layers fall back to the far plane at 100.
  camera->layerCullDistances[8] = 40.f;

  // As a child of Box its full path is Box/Speaker, the name the audio test looks for. With
  // playOnAwake off it makes no sound until that test calls Play.
  auto* speaker = engine::GameObject::Create("Speaker", box);
  auto* source = speaker->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = 0.5f;
  source->SetClip(engine::AudioClip::Create("hum", 3.f));
}

class DriverPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Record().clear();
    dir = std::filesystem::temp_directory_path() / ("busgame-player-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::CommandLine o;
    o.headless = true;
    o.dataDir = dir.string();
    game = std::make_unique<app::GameApp>(o);
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    // Registered on this game's own engine, after Start and before any command runs, so that
    // load_scene and until_scene can find it by name.
    game->engine().scenes.RegisterScene("ProbeScene", BuildProbeScene);
    driver = std::make_unique<app::Driver>(*game);
  }
  void TearDown() override {
    // The driver works on the game it was given, so it is dropped before the game, and the game
    // before its data directory.
    driver.reset();
    game.reset();
    std::filesystem::remove_all(dir);
  }
  Json Run(const std::string& line) { return driver->HandleLine(line); }

  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
  std::unique_ptr<app::Driver> driver;
};

TEST_F(DriverPlayerTest, UntilSceneReturnsOnceTheSceneHasStarted) {
  ASSERT_TRUE(Run(R"({"cmd":"load_scene","name":"ProbeScene"})")["ok"].get<bool>());
  EXPECT_TRUE(Record().empty()) << "loading runs no Start";
  const Json scene = Run(R"({"cmd":"scene"})");
  // Loading alone runs no frame, so the scene's own count is still 0 and no Start has been called.
  EXPECT_EQ(scene["frames"], 0);
  const Json waited = Run(R"({"cmd":"until_scene","name":"ProbeScene"})");
  // The single frame is the one that runs Start. Were the wait to return as soon as the scene is
  // active, it would report 0 here and the record would be empty.
  EXPECT_EQ(waited["frames"], 1) << waited.dump();
  EXPECT_EQ(Record(), std::vector<std::string>{"start:Tap"});
  // Once the scene has started, the same wait is met at once and must not spend another frame.
  EXPECT_EQ(Run(R"({"cmd":"until_scene","name":"ProbeScene"})")["frames"], 0) << "already started";
}

TEST_F(DriverPlayerTest, TapsBeforeStartAreFlaggedAndTapsInTheBackgroundRefused) {
  Run(R"({"cmd":"load_scene","name":"ProbeScene"})");
  // No frame has run since the load, so Tap's Start is pending: the click goes through, but the
  // answer carries a warning. One frame later the same click has none.
  Json r = Run(R"({"cmd":"click","path":"Tap"})");
  EXPECT_TRUE(r["ok"].get<bool>()) << "old scripts press at once; the answer warns";
  EXPECT_NE(r.value("warning", "").find("has not started"), std::string::npos) << r.dump();
  Run(R"({"cmd":"frames","count":1})");
  r = Run(R"({"cmd":"click","path":"Tap"})");
  EXPECT_TRUE(r["ok"].get<bool>());
  EXPECT_FALSE(r.contains("warning")) << r.dump();

  // The scene has been running by now, so a warning here shows that the check is made for the
  // object tapped and not for the scene as a whole.
  game->engine().FindGameObject("Later")->SetActive(true);
  EXPECT_TRUE(Run(R"({"cmd":"click","path":"Later"})").contains("warning"));
  Run(R"({"cmd":"frames","count":1})");
  EXPECT_FALSE(Run(R"({"cmd":"click","path":"Later"})").contains("warning"));

  // Drops the Start entries so that the comparison at the end sees only pause and focus calls.
  Record().clear();
  EXPECT_EQ(Run(R"({"cmd":"app","state":"background"})")["state"], "background");
  // A drag is refused in the background just as a click is, with the same code.
  Json r2 = Run(R"({"cmd":"drag","path":"Tap","dx":10,"dy":0})");
  EXPECT_EQ(r2["code"], "cannot_apply") << r2.dump();
  r = Run(R"({"cmd":"click","path":"Tap"})");
  EXPECT_EQ(r["code"], "cannot_apply");
  EXPECT_NE(r.value("error", "").find("in the background"), std::string::npos) << r.dump();
  EXPECT_EQ(Run(R"({"cmd":"ad_state"})")["app_state"], "background");
  // Asking for the state the app is already in is refused, so a script can't send the same pause
  // twice.
  EXPECT_EQ(Run(R"({"cmd":"app","state":"background"})")["code"], "cannot_apply");
  EXPECT_EQ(Run(R"({"cmd":"app","state":"foreground"})")["state"], "foreground");
  EXPECT_EQ(Run(R"({"cmd":"ad_state"})")["app_state"], "foreground");
  r = Run(R"({"cmd":"click","path":"Tap"})");
  EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
  // Each word appears twice because Tap and Later are both active by now and each has a Probe. All
  // probes hear one change before any hears the next, hence blur, blur, pause, pause.
  const std::vector<std::string> seen{"blur", "blur", "pause", "pause", "resume", "resume", "focus", "focus"};
  EXPECT_EQ(Record(), seen) << "focus goes, then the app pauses; on return it resumes, then takes focus";
}

// A wait searches the scenes once, not every frame, and still sees objects
// come, go and be renamed into its path.
TEST_F(DriverPlayerTest, AWaitSearchesOnlyWhenTheScenesChange) {
  Run(R"({"cmd":"load_scene","name":"ProbeScene"})");
  engine::Engine& e = game->engine();
  // Later exists but is inactive, so asking for the active state stays false for all 120 frames
  // while the path itself can be resolved.
  app::ObjectWatch watch(e, "Canvas/Later");
  int frames = 0;
  for (; frames < 120 && !watch.HasState(true); ++frames) game->Frame();
  EXPECT_EQ(frames, 120);
  // The allowance is one first search plus one for each kRecheckFrames that pass. A search on
  // every frame would give about 120.
  EXPECT_LE(watch.searches(), 1 + 120 / static_cast<int>(app::ObjectWatch::kRecheckFrames)) << "not every frame";
  e.FindGameObject("Later")->SetActive(true);
  EXPECT_TRUE(watch.HasState(true));

  // A missing object is in neither state, so a wait for "inactive" can't be met by a mistyped or
  // not yet created name.
  app::ObjectWatch byName(e, "Spawned");
  EXPECT_FALSE(byName.HasState(false)) << "no object of that name: not inactive either";
  engine::GameObject::Create("Spawned")->SetActive(false);
  EXPECT_TRUE(byName.HasState(false)) << "a created object is seen at once";
  engine::GameObject* renamed = engine::GameObject::Create("Other");
  EXPECT_FALSE(byName.HasState(true));
  // A rename neither creates nor destroys an object, so the watch may have to wait for its
  // periodic recheck. The loop gives it up to kRecheckFrames + 1 frames and stops early once it is
  // found.
  renamed->name = "Spawned";
  for (std::uint64_t i = 0; i <= app::ObjectWatch::kRecheckFrames && !byName.HasState(true); ++i) game->Frame();
  EXPECT_TRUE(byName.HasState(true)) << "an object renamed into the path is found within the recheck";
  engine::Destroy(renamed);
  // The check comes after a full frame, which gives the destruction time to take effect.
  game->Frame();
  EXPECT_FALSE(byName.HasState(true)) << "a destroyed object is dropped";
  // The first Spawned is still there and inactive. Only the renamed one was destroyed, so the
  // watch has to fall back to the other object on the same path.
  EXPECT_TRUE(byName.HasState(false));
}

TEST_F(DriverPlayerTest, GetReadsRotationMaterialAndCulling) {
  Run(R"({"cmd":"load_scene","name":"ProbeScene"})");
  const Json box = Run(R"({"cmd":"get","path":"Box"})");
  // rotation is in degrees as x, y, z, and quaternion is ordered x, y, z, w. The 30 degree turn
  // therefore reads 30 at index 1 of the first, and about 0.2588 and 0.9659 at indices 1 and 3 of
  // the second.
  EXPECT_NEAR(box["rotation"][1].get<double>(), 30.0, 1e-3) << box.dump();
  EXPECT_NEAR(box["quaternion"][1].get<double>(), std::sin(glm::radians(15.0)), 1e-5);
  EXPECT_NEAR(box["quaternion"][3].get<double>(), std::cos(glm::radians(15.0)), 1e-5);
  EXPECT_EQ(box["material"]["name"], "Paint");
  EXPECT_NEAR(box["material"]["color"][1].get<double>(), 0.5, 1e-6);
  const Json eye = Run(R"({"cmd":"get","path":"Eye"})");
  EXPECT_EQ(eye["camera"]["farClipPlane"], 100.0) << eye.dump();
  EXPECT_EQ(eye["camera"]["layerCullDistances"][8], 40.0);
  // layerCullDistances gives the raw settings, cullDistanceForLayer the distance in effect. They
  // agree on layer 8, while layer 0 shows the far plane's 100.
  EXPECT_EQ(eye["camera"]["cullDistanceForLayer"][8], 40.0);
  EXPECT_EQ(eye["camera"]["cullDistanceForLayer"][0], 100.0) << "0 means the far plane";
  EXPECT_FALSE(Run(R"({"cmd":"get","path":"Canvas"})").contains("camera"));
}

TEST_F(DriverPlayerTest, AudioListsTheSourcesSoundingAndTheMixerLevels) {
  Run(R"({"cmd":"load_scene","name":"ProbeScene"})");
  Run(R"({"cmd":"frames","count":1})");
  auto mixer = engine::AudioMixer::Create("TestMixer");
  auto group = mixer->AddGroup("Hum");
  ASSERT_TRUE(mixer->ExposeParameter("HumVolume", 0.f, group));
  // Moves the parameter off the 0 it was exposed with, so that reading -6 below proves the current
  // level is reported and not the initial one.
  mixer->SetFloat("HumVolume", -6.f);
  auto* source = game->engine().FindGameObject("Speaker")->GetComponent<engine::AudioSource>();
  source->outputAudioMixerGroup = group;
  // Tells whether an audio answer lists the speaker, by its full path.
  auto listed = [&](const Json& a) {
    for (const auto& s : a["sources"])
      if (s["object"] == "Box/Speaker") return true;
    return false;
  };
  EXPECT_FALSE(listed(Run(R"({"cmd":"audio"})"))) << "not playing yet";
  // With "all" the answer includes silent sources too; without it only those sounding, which is
  // why the plain command misses the speaker until Play.
  EXPECT_TRUE(listed(Run(R"({"cmd":"audio","all":true})")));
  source->Play();
  const Json a = Run(R"({"cmd":"audio"})");
  ASSERT_TRUE(listed(a)) << a.dump();
  for (const auto& s : a["sources"])
    if (s["object"] == "Box/Speaker") {
      // The volume is the source's own 0.5. The mixer's -6 is not folded into it but listed
      // separately under the mixers.
      EXPECT_EQ(s["clip"], "hum");
      EXPECT_EQ(s["loop"], true);
      EXPECT_EQ(s["volume"], 0.5);
      EXPECT_EQ(s["group"], "Hum");
    }
  // Without this flag the loop would pass in silence if the mixer were missing from the answer.
  // The sources need none, since listed() has already been asserted.
  bool found = false;
  for (const auto& m : a["mixers"])
    if (m["name"] == "TestMixer") {
      found = true;
      EXPECT_NEAR(m["parameters"]["HumVolume"].get<double>(), -6.0, 1e-6);
    }
  EXPECT_TRUE(found) << a.dump();
}

TEST_F(DriverPlayerTest, TheWallClockIsSimulatedAndMovesOnWithFramesAndCommands) {
  const Json start = Run(R"({"cmd":"clock"})");
  EXPECT_EQ(start["utc"], "2027-01-04T12:00:00Z");
  EXPECT_EQ(start["simulated"], true);
  Run(R"({"cmd":"advance","seconds":60})");
  // Advancing frames moves the wall clock by the same simulated time, and "seconds" in the answer
  // is on the same scale as WallClock::Now().
  EXPECT_NEAR(engine::WallClock::Now() - start["seconds"].get<double>(), 60.0, 1e-6);
  const Json later = Run(R"({"cmd":"clock","advance_hours":36})");
  // Noon on the 4th plus the 60 seconds already run is 12:01, and 36 hours more is 00:01 on the
  // 6th. So both kinds of movement add up.
  EXPECT_EQ(later["utc"], "2027-01-06T00:01:00Z") << later.dump();
  EXPECT_EQ(later["date"], "2027-01-06");
  // Counts only the hours moved by the command; the minute that passed in frames is not part of
  // it.
  EXPECT_EQ(later["advanced_hours"], 36.0);
}

TEST_F(DriverPlayerTest, CloudReadinessAnswersWhatTheDriverChose) {
  const Json set = Run(R"({"cmd":"cloud_readiness","status":"UnavailableMissing"})");
  EXPECT_EQ(set["status"], "UnavailableMissing") << set.dump();
  // Starts as a different status from the one chosen, so the last check fails if the callback
  // never runs.
  engine::DependencyStatus answered = engine::DependencyStatus::Available;
  engine::PlatformServices::Get()->cloudReadiness().CheckAndFixDependenciesAsync(
      [&](engine::DependencyStatus s) { answered = s; });
  // The answer is asynchronous; this frame gives it the chance to arrive before it is read.
  Run(R"({"cmd":"frames","count":1})");
  EXPECT_EQ(answered, engine::DependencyStatus::UnavailableMissing);

  const Json update = Run(R"({"cmd":"app_update","available":true,"version":"1.1.0","immediate":false})");
  EXPECT_EQ(update["version"], "1.1.0") << update.dump();
  EXPECT_EQ(update["immediate"], false);
  EXPECT_EQ(Run(R"({"cmd":"app_update","check_fails":true})")["check_fails"], true);
  EXPECT_EQ(Run(R"({"cmd":"store_review","request_fails":true})")["request_fails"], true);
}

// The built game with a one-line script; what it printed, standard error included when asked.
int RunOneLine(const std::string& options, const std::string& line, bool withStderr, std::string& out) {
  namespace fs = std::filesystem;
  // The script and the game's data share one directory, which is emptied before the run and
  // removed after it, so no call sees what another saved.
  const fs::path dir = fs::temp_directory_path() / ("busgame-oneline-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the script is completely on
  // disk before the game opens it.
  std::ofstream(dir / "script.jsonl") << line << "\n";
  const std::string cmd = std::string(test_paths::GameExe()) + " --headless --data-dir " + (dir / "data").string() +
                          " " + options + " --script " + (dir / "script.jsonl").string() +
                          (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(cmd.c_str(), "r");
  // -1 stands for a game that could not be launched, or below for one that did not exit by itself,
  // such as after a signal. An exit code is 0 to 255, so the two can't be confused.
  if (!pipe) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  // Reached only when the output has been read to its end, so the game is never left blocked on a
  // full pipe. pclose waits for it to finish, and only then is its directory removed.
  const int status = ::pclose(pipe);
  fs::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The command line's promises, through the built game.
TEST(DriverCommandLine, OfflineRefusesTheNetworkAndDebugPrintsTheAdvertLines) {
  std::string out;
  // The refused command is the script's only line, and a failed command ends the run with exit
  // code 1. The answer has to name the option that caused the refusal.
  EXPECT_EQ(RunOneLine("--offline", R"({"cmd":"network","reachable":true})", false, out), 1);
  EXPECT_NE(out.find("\"code\":\"cannot_apply\""), std::string::npos) << out;
  EXPECT_NE(out.find("--offline"), std::string::npos) << out;

  out.clear();
  EXPECT_EQ(RunOneLine("--debug", R"({"cmd":"advance","seconds":3})", true, out), 0);
  EXPECT_NE(out.find("###ADMOB###"), std::string::npos) << out;
  EXPECT_NE(out.find("###AdsController###"), std::string::npos) << out;
  out.clear();
  // Standard error is captured here as well, so the missing advert lines can't be explained by
  // output that was thrown away.
  EXPECT_EQ(RunOneLine("", R"({"cmd":"advance","seconds":3})", true, out), 0);
  EXPECT_EQ(out.find("###ADMOB###"), std::string::npos) << "without --debug: " << out;
}

TEST(DriverScenario, TheAppGoesToTheBackgroundAndBack) {
  std::string out;
  EXPECT_EQ(test_run::RunScenario("app_background.jsonl", out), 0) << out;
  EXPECT_NE(out.find("\"app_state\":\"background\""), std::string::npos) << out;
  // The advert is looked for in the printed output, in addition to the exit code.
  EXPECT_NE(out.find("\"format\":\"app_open\""), std::string::npos) << "the app-open advert on the return: " << out;
}

TEST(DriverScenario, ATapRightAfterUntilSceneLandsOnAStartedScene) {
  std::string out;
  EXPECT_EQ(test_run::RunScenario("menu_weather_tap_on_arrival.jsonl", out), 0) << out;
  EXPECT_EQ(out.find("WithCoins"), std::string::npos) << out;
}

TEST(DriverScenario, TheClockReachesTheNextTimedRewardAndTheNextDay) {
  std::string out;
  // The return code is the verdict; the output is only shown when it is not 0.
  EXPECT_EQ(test_run::RunScenario("clock_daily_reward.jsonl", out), 0) << out;
}

}  // namespace
