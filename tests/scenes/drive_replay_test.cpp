// Recorded level drives played back: a drive recorded from the bot or from
// scripted input, played back from its file on another engine (seeded
// otherwise), ends with the same report, the same bus position and the same
// inputs; the best drive becomes the level's ghost, which follows the
// recorded path without a collider; and the complete panel's Report button
// opens the drive's report.

#include "app/autoplay_bot.h"
#include "level/best_driving_reports.h"
#include "level/drive_recorder.h"
#include "level/driving_report.h"
#include "level/ghost_bus.h"
#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "scenes/level_scene_registry.h"

#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMostFrames = 60 * 200;

// One level scene on its own engine, with the services a player's data folder gives.
class LevelRun {
 public:
  LevelRun(std::uint64_t engineSeed, const std::filesystem::path& dataDir) : e(engineSeed) {
    e.log.echo = false;
    e.AddSubsystem<engine::PlatformServices>(engine::PlatformServices::Options{dataDir, dataDir, "", true, "t"});
    engine::MediaContext::Install(e);
    e.AddSubsystem<engine::PhysicsWorld>();
    events = &engine::EventSystem::Install(e);
    scenes::RegisterLevelScenes(e);
  }

  bool Load(const std::string& scene) {
    if (!e.scenes.LoadScene(scene)) return false;
    e.scenes.ProcessLoads();
    builtAt = e.time.time;
    auto* manager = engine::FindObjectOfType<game::TGameManager>(true);
    if (!manager) return false;
    manager->testing = true;
    manager->currentMode = 0;
    manager->currentLevel = 0;
    Step();
    car = engine::CarController::ActivePlayerVehicle();
    return car != nullptr;
  }

  // A frame as the game steps it: the recorded length while a drive plays back.
  void Step() { e.Step(game::DriveRecorder::PlaybackFrameDelta().value_or(kFrame)); }

  bool RunUntilFinished(const std::function<void(int)>& eachFrame = {}) {
    for (int frame = 0; frame < kMostFrames && !game::DriveRecorder::LastDrive(); ++frame) {
      if (eachFrame) eachFrame(frame);
      Step();
    }
    return game::DriveRecorder::LastDrive().has_value();
  }

  engine::Engine e;
  engine::EventSystem* events = nullptr;
  engine::CarController* car = nullptr;
  double builtAt = 0.0;  // game time the level scene was built at
};

class DriveReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    game::DriveRecorder::Forget();
    game::DrivingReport::ForgetLastFinished();
  }
  void TearDown() override {
    game::DriveRecorder::Forget();
    game::DrivingReport::ForgetLastFinished();
  }

  // Session for recording: the file it writes at the level's end.
  std::filesystem::path StartRecording() {
    game::DriveSession& s = game::DriveRecorder::Session();
    s = game::DriveSession{};
    s.build = "test-build";
    s.seed = 7;
    s.recordFile = dir.path() / "drive.json";
    return s.recordFile;
  }

  game::DriveRecording StartPlayback(const std::filesystem::path& file) {
    std::string error;
    std::optional<game::DriveRecording> recording = game::ReadRecordingFile(file, "test-build", error);
    EXPECT_TRUE(recording) << error;
    game::DriveRecorder::Forget();
    game::DriveSession& s = game::DriveRecorder::Session();
    s.build = "test-build";
    s.seed = recording ? recording->seed : 0;
    s.playback = std::make_shared<const game::DriveRecording>(recording ? *recording : game::DriveRecording{});
    return recording.value_or(game::DriveRecording{});
  }

  static void ExpectSameDrive(const game::DriveRecording& recorded, const game::DriveRecording& replayed) {
    ASSERT_TRUE(recorded.report);
    ASSERT_TRUE(replayed.report);
    EXPECT_EQ(game::ReportJson(*replayed.report), game::ReportJson(*recorded.report));
    EXPECT_EQ(replayed.finalPosition, recorded.finalPosition);
    EXPECT_EQ(replayed.ticks.size(), recorded.ticks.size());
    EXPECT_TRUE(replayed.ticks == recorded.ticks);
    EXPECT_EQ(replayed.clicks, recorded.clicks);
    EXPECT_EQ(replayed.frames.size(), recorded.frames.size());
  }

  test_support::ScopedTempDir dir{"replay"};
};

TEST_F(DriveReplayTest, TheBotsDrivePlaysBackToTheSameReportAndPosition) {
  const std::filesystem::path file = StartRecording();
  game::DriveRecording recorded;
  {
    LevelRun run(99, dir.path());
    // Time spent in the menus first, in frames of odd lengths: the level still starts afresh.
    for (double frame : {0.013, 0.029, 0.011}) run.e.Step(frame);
    ASSERT_TRUE(run.Load("CitySunny"));
    auto* bot = run.car->gameObject().AddComponent<app::AutoplayBot>();
    run.car->SetDriver(bot);
    ASSERT_TRUE(run.RunUntilFinished()) << "the bot did not finish the level";
    recorded = *game::DriveRecorder::LastDrive();
    ASSERT_TRUE(recorded.report);
    EXPECT_TRUE(recorded.report->finished);
    EXPECT_EQ(recorded.report->stops.size(), 2u);
    EXPECT_GT(recorded.report->distance, 200.f);
    EXPECT_EQ(recorded.clicks.size(), 3u);  // the doors: open, close, open

    // The level's end opens the complete panel; its Report button shows this drive.
    for (int i = 0; i < 60 * 8; ++i) run.Step();
    engine::GameObject* open = run.e.FindGameObject("ShowReport", false);
    ASSERT_NE(open, nullptr) << "the complete panel has no Report button";
    ASSERT_TRUE(run.events->Click(*open).ok);
    run.Step();
    engine::GameObject* text = run.e.FindGameObject("reportText", false);
    ASSERT_NE(text, nullptr) << "the report panel did not open";
    EXPECT_NE(text->GetComponent<engine::Text>()->text.find("Stop 2"), std::string::npos);
    EXPECT_TRUE(game::BestDrivingReports::Load(0, 0));
  }

  const game::DriveRecording fromFile = StartPlayback(file);
  EXPECT_EQ(fromFile, recorded);
  LevelRun replay(5, dir.path());
  ASSERT_TRUE(replay.Load("CitySunny"));
  ASSERT_TRUE(replay.RunUntilFinished()) << "the replay did not finish the level";
  ExpectSameDrive(recorded, *game::DriveRecorder::LastDrive());
}

TEST_F(DriveReplayTest, ScriptedInputPlaysBackToTheSameReportAndPosition) {
  // Hands on the controls frame by frame: pull away, brake hard, steer into the kerb.
  auto hands = [](engine::PlayerDriver& driver, int frame) {
    engine::VehicleInput in;
    if (frame < 60 * 7) in.throttle = 0.7f;
    else if (frame < 60 * 10) in.brake = 1.f;
    else if (frame < 60 * 30) in = {.throttle = 0.5f, .steer = frame % 120 < 60 ? 0.8f : -0.2f};
    driver.Set(in);
  };
  constexpr int kDriveFrames = 60 * 30;
  const std::filesystem::path file = StartRecording();
  game::DriveRecording recorded;
  {
    LevelRun run(3, dir.path());
    ASSERT_TRUE(run.Load("CitySunny"));
    auto* driver = run.car->gameObject().GetComponent<engine::PlayerDriver>();
    for (int frame = 0; frame < kDriveFrames; ++frame) {
      hands(*driver, frame);
      run.Step();
    }
    game::DrivingReport::LevelCompleted(0, 0);
    ASSERT_TRUE(game::DriveRecorder::LastDrive());
    recorded = *game::DriveRecorder::LastDrive();
    ASSERT_TRUE(recorded.report);
    EXPECT_GE(recorded.report->harshBrakes, 1);
    EXPECT_GE(recorded.report->kerbContacts, 1);
    EXPECT_GT(recorded.report->distance, 20.f);
  }

  const game::DriveRecording fromFile = StartPlayback(file);
  LevelRun replay(11, dir.path());
  ASSERT_TRUE(replay.Load("CitySunny"));
  // The player's hands do something else entirely: the recording drives.
  auto* driver = replay.car->gameObject().GetComponent<engine::PlayerDriver>();
  for (std::size_t frame = 1; frame < fromFile.frames.size(); ++frame) {
    driver->Set({.brake = 1.f, .steer = -1.f});
    replay.Step();
  }
  game::DrivingReport::LevelCompleted(0, 0);
  ASSERT_TRUE(game::DriveRecorder::LastDrive());
  ExpectSameDrive(recorded, *game::DriveRecorder::LastDrive());
}

TEST_F(DriveReplayTest, ADriveLeftBeforeTheLevelEndsIsRecordedAndPlaysBackToWhereItStopped) {
  const std::filesystem::path file = StartRecording();
  glm::vec3 left{0.f};
  {
    LevelRun run(3, dir.path());
    ASSERT_TRUE(run.Load("CitySunny"));
    auto* driver = run.car->gameObject().GetComponent<engine::PlayerDriver>();
    driver->Set({.throttle = 0.8f, .steer = 0.3f});
    for (int frame = 0; frame < 60 * 12; ++frame) run.Step();
    left = run.car->transform().position();
    EXPECT_FALSE(game::DriveRecorder::LastDrive());
  }  // the player quits: the drive so far is written
  const game::DriveRecording recorded = StartPlayback(file);
  EXPECT_FALSE(recorded.report);
  EXPECT_EQ(recorded.finalPosition, left);
  EXPECT_GT(glm::length(left), 12.f);

  LevelRun replay(8, dir.path());
  ASSERT_TRUE(replay.Load("CitySunny"));
  ASSERT_TRUE(replay.RunUntilFinished());
  const game::DriveRecording& replayed = *game::DriveRecorder::LastDrive();
  EXPECT_FALSE(replayed.report);
  EXPECT_EQ(replayed.finalPosition, left);
  EXPECT_TRUE(replayed.ticks == recorded.ticks);
}

TEST_F(DriveReplayTest, TheGhostFollowsTheBestDrivesPathAndHasNoCollider) {
  StartRecording();
  game::DriveRecording best;
  {
    LevelRun run(99, dir.path());
    ASSERT_TRUE(run.Load("CitySunny"));
    auto* bot = run.car->gameObject().AddComponent<app::AutoplayBot>();
    run.car->SetDriver(bot);
    ASSERT_TRUE(run.RunUntilFinished());
    best = *game::DriveRecorder::LastDrive();
    engine::PlayerPrefs::SetInt(game::GhostBus::kShownKey, 1);
    engine::PlayerPrefs::Save();
  }
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "ghosts" / "City_0.json"));
  ASSERT_GT(best.path.size(), 100u);

  game::DriveRecorder::Forget();
  LevelRun run(1, dir.path());
  ASSERT_TRUE(run.Load("CitySunny"));
  engine::GameObject* root = run.e.FindGameObject("GhostBus");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetComponentsInChildren<engine::Collider>(true).empty()) << "the ghost must touch nothing";
  auto* ghost = root->GetComponent<game::GhostBus>();
  ASSERT_NE(ghost->body.get(), nullptr);
  const glm::vec3 busStart = run.car->transform().position();
  // Sampled along the way: where the best drive's bus was at that time.
  int compared = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    run.Step();
    if (frame % 300 != 299) continue;
    ASSERT_TRUE(ghost->body->activeSelf()) << "frame " << frame;
    const float t = static_cast<float>(run.e.time.time - run.builtAt);
    // Between the two samples either side of t, on the line joining them.
    auto after = std::find_if(best.path.begin(), best.path.end(), [&](const game::PathSample& s) { return s.time > t; });
    ASSERT_NE(after, best.path.begin());
    ASSERT_NE(after, best.path.end());
    const game::PathSample& a = *(after - 1);
    const game::PathSample& b = *after;
    const glm::vec3 expected = glm::mix(a.position, b.position, (t - a.time) / (b.time - a.time));
    EXPECT_LT(glm::distance(ghost->body->transform().position(), expected), 1e-3f) << "frame " << frame;
    ++compared;
  }
  EXPECT_EQ(compared, 8);
  // The player's bus, never driven, is where it started: the ghost pushed nothing.
  EXPECT_EQ(run.car->transform().position(), busStart);
  // Switched off on the pause panel, it is gone at the next frame, and the choice is kept.
  ghost->ToggleGhost();
  run.Step();
  EXPECT_FALSE(ghost->body->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GhostBus::kShownKey), 0);
}

}  // namespace
