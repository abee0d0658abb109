#pragma once

// Records the level drive in play, and plays a recorded one back.
//
// One recorder is built with each level scene. From its first frame it keeps
// what feeds the level from outside: each frame's length, the player bus's
// input at each fixed tick (through the vehicle's input tap, so the player's
// hands and the bot's alike) and each button clicked, with the bus's path
// for a ghost. When the level completes (LevelFinished) the drive is kept as
// the run's last drive, written to the --record file if one was asked for,
// and saved as the level's ghost when its report is the level's best. A
// drive left before the level completes is written too, without a report,
// ending where the bus stands then.
//
// Playing back: the session's playback drives the first level scene built
// after it is given (once; a Restart plays on by hand). It replaces the bus's input tick by
// tick, clicks its buttons in the frames they were clicked in (after the
// frame's Update, as every click of a frame has happened by then), and gives
// the frame lengths to whoever steps the engine (PlaybackFrameDelta). An
// exact session (recording or playing back) starts each level scene from the
// session's seed and an empty fixed-step remainder, so the same inputs meet
// the same level.

#include "level/drive_recording.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class CarController;
}  // namespace engine

namespace game {

// What the command line asked of the level drives of this run.
struct DriveSession {
  std::string build;                                // written into recordings; a playback must match it
  std::uint64_t seed = 1;
  std::filesystem::path recordFile;                 // empty: no recording asked for
  std::shared_ptr<const DriveRecording> playback;  // the drive to play back, if any
  bool Exact() const { return !recordFile.empty() || playback != nullptr; }
};

class DriveRecorder : public engine::Component {
 public:
  const char* KindName() const override { return "DriveRecorder"; }

  static DriveSession& Session();
  // Called as a level scene starts to be built.
  static void LevelBuilding();
  // The length of the next frame while a playback runs; nullopt otherwise.
  static std::optional<double> PlaybackFrameDelta();
  // The last drive finished in this run, with its outcome.
  static const std::optional<DriveRecording>& LastDrive();
  static void Forget();
  // Where the ghost of a level is saved, under the data folder; empty without one.
  static std::filesystem::path GhostFile(int mode, int level);

  static inline engine::Ref<DriveRecorder> Instance;

  const DriveRecording& recording() const { return recording_; }
  bool playingBack() const { return playback_ != nullptr; }
  bool finished() const { return finished_; }
  // Frames since the level scene was built.
  std::uint32_t frame() const { return frame_; }

  // The level is complete: the drive ends with the bus where it stands.
  void LevelFinished(const DrivingReportFigures& report, bool best);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // The drive ends without the level completing: left, quit, or the end of
  // an unfinished recording's playback. Kept (and recorded) without a report.
  void EndUnfinished();
  void Keep();
  void Attach(engine::CarController& car);
  void OnTick(engine::VehicleInput& input);
  void OnClick(engine::Button& button);
  void PlayClicks();
  void SamplePath(const engine::CarController& car);

  DriveRecording recording_;
  std::shared_ptr<const DriveRecording> playback_;
  engine::Ref<engine::CarController> car_;
  std::size_t tick_ = 0;
  std::size_t nextClick_ = 0;
  std::uint32_t frame_ = 0;
  std::uint64_t startFrame_ = 0;
  double startTime_ = 0.0;
  float nextSample_ = 0.f;
  glm::vec3 lastPosition_{0.f};  // the bus at the last path sample
  bool finished_ = false;
  bool clicking_ = false;  // a playback click is being made: recorded by hand
  engine::SignalToken clickToken_ = 0;
};

}  // namespace game
