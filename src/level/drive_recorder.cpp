/*
 * Captures a level drive as frame lengths, bus inputs, button clicks and path samples, and can
 * feed such a capture back in. LevelBuilding must run before the recorder's Awake, because it
 * decides whether the playback clock runs and Awake takes the playback only then. OnTick then
 * handles the inputs, OnClick the clicks, and LateUpdate the frame lengths, replayed clicks and
 * path. LevelFinished or EndUnfinished closes the drive, whichever comes first, and both hand it
 * to Keep.
 */
#include "level/drive_recorder.h"

#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"

#include <cmath>

namespace game {

namespace {

// `running` holds while recorded frame lengths are still being handed out; `next` is the index of
// the one due.
struct PlaybackClock {
  bool running = false;
  bool used = false;  // a recording drives the first level that loads, once
  std::size_t next = 0;
};

// Room for five minutes of driving from the start, so a drive's first
// minutes never reallocate its lists.
constexpr std::size_t kReservedSeconds = 300;

// A thread sees only the session, clock and last drive set on that thread, so the session must be
// filled on the thread that runs the level.
thread_local DriveSession session;
thread_local PlaybackClock playbackClock;
thread_local std::optional<DriveRecording> lastDrive;

std::string ActiveSceneName(const engine::Engine& e) {
  const engine::Scene* scene = e.scenes.GetActiveScene();
  return scene ? scene->name() : std::string();
}

}  // namespace

DriveSession& DriveRecorder::Session() { return session; }

void DriveRecorder::LevelBuilding() {
  engine::Engine* e = engine::Engine::Current();
  if (!e || !session.Exact()) return;
  e->random.Seed(session.seed);
  e->time.fixedAccumulator = 0.0;
  const bool play = session.playback && !playbackClock.used;
  // With a playback given, the first level gets running and used both true. A Restart gets running
  // false with used still true, so its recorder finds no playback to take.
  playbackClock = PlaybackClock{play, playbackClock.used || play, 0};
}

std::optional<double> DriveRecorder::PlaybackFrameDelta() {
  if (!playbackClock.running || !session.playback) return std::nullopt;
  if (playbackClock.next >= session.playback->frames.size()) {
    playbackClock.running = false;
    return std::nullopt;
  }
  // Each call uses up one length, so call it once per engine frame; an extra call would shift
  // every later frame.
  return session.playback->frames[playbackClock.next++];
}

const std::optional<DriveRecording>& DriveRecorder::LastDrive() { return lastDrive; }

void DriveRecorder::Forget() {
  session = DriveSession{};
  playbackClock = PlaybackClock{};
  lastDrive.reset();
}

std::filesystem::path DriveRecorder::GhostFile(int mode, int level) {
  const engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services || services->dataDir().empty()) return {};
  return services->dataDir() / "ghosts" / ((mode == 0 ? "City_" : "OffRoad_") + std::to_string(level) + ".json");
}

void DriveRecorder::Awake() {
  Instance = this;
  engine::Engine* e = engine::Engine::Current();
  startFrame_ = e ? e->time.frameCount : 0;
  startTime_ = e ? e->time.time : 0.0;
  recording_.build = session.build;
  recording_.seed = session.seed;
  recording_.scene = e ? ActiveSceneName(*e) : std::string();
  // The recorder keeps its own share of the recording, so Forget or a changed session cannot take
  // it away in mid-drive.
  if (playbackClock.running) playback_ = session.playback;
  recording_.frames.reserve(kReservedSeconds * 60);
  recording_.ticks.reserve(kReservedSeconds * 50);
  recording_.path.reserve(kReservedSeconds * 10);
}

void DriveRecorder::Start() {
  clickToken_ = engine::Button::AnyClicked().AddBound(this, [this](engine::Button& b) { OnClick(b); });
  if (engine::CarController* car = engine::CarController::ActivePlayerVehicle()) Attach(*car);
}

void DriveRecorder::OnApplicationQuit() { EndUnfinished(); }

void DriveRecorder::OnDestroy() {
  EndUnfinished();
  engine::Button::AnyClicked().Remove(clickToken_);
  if (engine::CarController* car = car_.get()) car->inputTap = nullptr;
  // Another recorder may have put itself in Instance by now, and that one must stay.
  if (Instance.get() == this) Instance = nullptr;
}

void DriveRecorder::Attach(engine::CarController& car) {
  car_ = &car;
  // The tap holds a Ref instead of a bare pointer, so a tick that comes after the recorder is gone
  // does nothing.
  engine::Ref<DriveRecorder> self(this);
  car.inputTap = [self](engine::VehicleInput& input) {
    if (DriveRecorder* r = self.get()) r->OnTick(input);
  };
}

void DriveRecorder::OnTick(engine::VehicleInput& input) {
  if (finished_) return;
  // With 3 recorded ticks, tick_ 0 to 2 are replayed, and from tick_ 3 on the bus gets a default
  // input.
  if (playback_) input = tick_ < playback_->ticks.size() ? playback_->ticks[tick_] : engine::VehicleInput{};
  input = input.Sanitized();
  recording_.ticks.push_back(input);
  ++tick_;
}

void DriveRecorder::OnClick(engine::Button& button) {
  if (finished_) return;
  const engine::Engine* e = engine::Engine::Current();
  // frame_ moves on only in LateUpdate, so a click during the Update of frame 12 would still find
  // 11 there; the engine's own count gives 12.
  const auto frame = static_cast<std::uint32_t>(e ? e->time.frameCount - startFrame_ : frame_);
  recording_.clicks.push_back({frame, button.gameObject().name});
}

void DriveRecorder::LateUpdate() {
  if (finished_) return;
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  frame_ = static_cast<std::uint32_t>(e->time.frameCount - startFrame_);
  recording_.frames.push_back(e->time.unscaledDeltaTime);
  if (!car_)
    if (engine::CarController* car = engine::CarController::ActivePlayerVehicle()) Attach(*car);
  if (playback_) PlayClicks();
  if (const engine::CarController* car = car_.get()) SamplePath(*car);
  // An unfinished drive's playback ends with its last frame.
  if (playback_ && !playback_->report && frame_ >= playback_->frames.size()) EndUnfinished();
}

void DriveRecorder::EndUnfinished() {
  // Quit, destruction and the end of a playback can all come here for one drive, and only the
  // first counts. A drive without a single recorded frame is dropped, which leaves the former last
  // drive in place.
  if (finished_ || recording_.frames.empty()) return;
  finished_ = true;
  const engine::CarController* car = car_.get();
  recording_.finalPosition = car ? car->transform().position() : lastPosition_;
  if (const TGameManager* manager = TGameManager::Instance.get()) {
    recording_.mode = manager->currentMode;
    recording_.level = manager->currentLevel;
  }
  if (engine::CarController* car = car_.get()) car->inputTap = nullptr;
  Keep();
}

void DriveRecorder::Keep() {
  lastDrive = recording_;
  if (playback_) {
    playbackClock.running = false;
    // Said where a player watching the replay sees it too.
    const bool same = recording_.report == playback_->report && recording_.finalPosition == playback_->finalPosition;
    // The comparison is exact, without tolerance, and two drives that both lack a report count as
    // having the same one.
    engine::Log::Warning(same ? "replay: the drive ended as recorded (the same report and bus position)"
                              : "replay: the drive ended otherwise than it was recorded");
  }
  if (session.recordFile.empty()) return;
  std::string error;
  if (WriteRecordingFile(session.recordFile, recording_, error))
    engine::Log::Debug("record: the drive is written to " + session.recordFile.string());
  else
    engine::Log::Error("record: " + error);
}

void DriveRecorder::PlayClicks() {
  engine::Engine* e = engine::Engine::Current();
  // Clicks of frames already passed are made too, late, so that one overdue click cannot block
  // those behind it.
  while (nextClick_ < playback_->clicks.size() && playback_->clicks[nextClick_].frame <= frame_) {
    const RecordedClick& click = playback_->clicks[nextClick_++];
    engine::GameObject* object = e->FindGameObject(click.button, false);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsInteractable()) {
      engine::Log::Warning("replay: the button '" + click.button + "' clicked in frame " +
                           std::to_string(click.frame) + " is not there to click; the drive goes its own way");
      continue;
    }
    // AnyClicked goes first because it leads to OnClick, which records the replayed click; if
    // onClick ended the drive before that, the click would be dropped.
    engine::Button::AnyClicked().Invoke(*button);
    button->onClick.Invoke();
  }
}

void DriveRecorder::SamplePath(const engine::CarController& car) {
  engine::Engine* e = engine::Engine::Current();
  const float t = static_cast<float>(e->time.time - startTime_);
  if (t < nextSample_ || !car.gameObject().activeInHierarchy()) return;
  // Counting from the actual time keeps samples at least kPathInterval apart, with no burst of
  // them after a long frame.
  nextSample_ = t + DriveRecording::kPathInterval;
  const glm::vec3 forward = car.transform().forward();
  lastPosition_ = car.transform().position();
  // Passing x first makes heading 0 point along +z and about 1.57 along +x.
  recording_.path.push_back({t, lastPosition_, std::atan2(forward.x, forward.z)});
}

void DriveRecorder::LevelFinished(const DrivingReportFigures& report, bool best) {
  if (finished_) return;
  finished_ = true;
  recording_.mode = report.mode;
  recording_.level = report.level;
  recording_.report = report;
  if (engine::CarController* car = car_.get()) {
    recording_.finalPosition = car->transform().position();
    car->inputTap = nullptr;
  }
  Keep();
  std::string error;
  const std::filesystem::path ghost = GhostFile(report.mode, report.level);
  if (!best || ghost.empty()) return;
  // The error code is not looked at: without the folder the write below fails, and its warning
  // tells of it.
  std::error_code ec;
  std::filesystem::create_directories(ghost.parent_path(), ec);
  if (!WriteRecordingFile(ghost, recording_, error)) engine::Log::Warning("ghost bus: " + error);
}

}  // namespace game
