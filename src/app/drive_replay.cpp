/*
 * Sets up recording and playback of a drive and judges whether a replay came out as recorded.
 * StartDriveSession fills the shared DriveRecorder session, which the rest reads, so it has to run
 * first. ReplayLauncher then brings the game to the recorded level, and RunReplayHeadless steps
 * frames until a drive has ended or its limit is reached. ReplayVerdict compares that last drive
 * with the recording.
 */
#include "app/drive_replay.h"

#include "app/command_line.h"
#include "app/driver_version.h"
#include "app/game_app.h"
#include "level/drive_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/subsystem.h"
#include "platform/services/player_prefs.h"

#include <memory>
#include <ostream>

namespace app {

namespace {

using Json = nlohmann::json;

// Frames of the first scene before the replay's level loads: long enough
// for the persistent services to be built.
constexpr int kLaunchFrame = 60;
// Seconds a replay may run past the end of its recording before it is given up.
constexpr double kOverrunSeconds = 30.0;

// Counts frames as they end and acts once, on the 60th. It marks itself launched before looking
// for a recording, so without one it does nothing from then on.
class ReplayLauncher : public engine::Subsystem {
 public:
  explicit ReplayLauncher(engine::Engine& engine) : engine_(engine) {}
  void EndFrame() override {
    if (launched_ || ++frames_ < kLaunchFrame) return;
    launched_ = true;
    const auto& playback = game::DriveRecorder::Session().playback;
    if (!playback) return;
    // Mode and level are stored before the scene is loaded, so the choice is already in place when
    // the scene starts.
    engine::PlayerPrefs::SetInt("SelectedMode", playback->mode);
    engine::PlayerPrefs::SetInt("SelectedLevel", playback->level);
    engine_.scenes.LoadScene(playback->scene);
  }

 private:
  engine::Engine& engine_;
  int frames_ = 0;
  bool launched_ = false;
};

Json Position(const glm::vec3& p) { return Json::array({p.x, p.y, p.z}); }

}  // namespace

// On failure the session already holds the build, seed and record file but no playback, so the
// caller should not go on to play.
bool StartDriveSession(const CommandLine& options, std::string& error) {
  game::DriveRecorder::Forget();
  game::DriveSession& session = game::DriveRecorder::Session();
  session.build = BuildVersion();
  session.seed = options.seed;
  session.recordFile = options.record;
  if (options.replay.empty()) return true;
  std::string why;
  std::optional<game::DriveRecording> recording = game::ReadRecordingFile(options.replay, session.build, why);
  if (!recording) {
    error = "--replay " + options.replay + ": " + why;
    return false;
  }
  // The level starts as it did when it was recorded.
  session.seed = recording->seed;
  // The recorded seed is taken above, before the recording is moved from. The shared recording is
  // const, so playback cannot alter what the verdict compares against.
  session.playback = std::make_shared<const game::DriveRecording>(std::move(*recording));
  return true;
}

void LaunchReplayLevel(engine::Engine& engine) { engine.AddSubsystem<ReplayLauncher>(engine); }

Json ReplayVerdict() {
  const auto& playback = game::DriveRecorder::Session().playback;
  const auto& played = game::DriveRecorder::LastDrive();
  if (!playback || !played) return nullptr;
  // The comparison is exact, with no tolerance: the smallest difference in the final position
  // makes the replay "different". The recorded values are then added so both outcomes can be read
  // side by side.
  const bool same = played->report == playback->report && played->finalPosition == playback->finalPosition;
  Json verdict{{"replay", same ? "same" : "different"},
               {"report", played->report ? game::ReportJson(*played->report) : Json(nullptr)},
               {"final_position", Position(played->finalPosition)}};
  if (!same) {
    verdict["recorded_report"] = playback->report ? game::ReportJson(*playback->report) : Json(nullptr);
    verdict["recorded_final_position"] = Position(playback->finalPosition);
  }
  return verdict;
}

int RunReplayHeadless(GameApp& game, std::ostream& out) {
  const auto& playback = game::DriveRecorder::Session().playback;
  // The limit covers the launch wait, the recording itself and 30 seconds over. Were the step 0.25
  // s, 100 recorded frames would give 15 + 30 + 25 = 70 s, or 280 frames.
  const double limit = kLaunchFrame * GameApp::kHeadlessStep + kOverrunSeconds +
                       (playback ? static_cast<double>(playback->frames.size()) * GameApp::kHeadlessStep : 0.0);
  const auto frames = static_cast<long>(limit / GameApp::kHeadlessStep);
  for (long i = 0; i < frames && !game.quitRequested() && !game::DriveRecorder::LastDrive(); ++i)
    game.Frame(GameApp::kHeadlessStep);
  Json verdict = ReplayVerdict();
  // A null verdict means the limit or a quit request came before a drive had ended, or that there
  // was no recording. It is printed as "unfinished" and returns 1.
  if (verdict.is_null()) verdict = Json{{"replay", "unfinished"}};
  out << verdict.dump() << '\n';
  out.flush();
  game.Quit();
  // Compared as a std::string: GCC 12 at -O3 warns falsely on json == "text".
  const Json& outcome = verdict["replay"];
  return outcome.is_string() && outcome.get_ref<const std::string&>() == std::string("same") ? 0 : 1;
}

}  // namespace app
