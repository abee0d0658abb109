/*
 * Builds the engine and its services from the command line, loads the first scene, then steps
 * frames, passes on changes between foreground and background, and shuts down. Start must have
 * succeeded before Frame, SetInBackground or Quit is called, because these use `engine_` without
 * testing it. The destructor and quitRequested do test it and work without a started game.
 */
#include "app/game_app.h"

#include "app/drive_replay.h"
#include "app/simulated_wall_clock.h"
#include "level/drive_recorder.h"
#include "platform/core/engine.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/media/media_context.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_registry.h"

namespace app {

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // Covers an owner that did not call Quit itself. `engine_` is still null when Start failed
  // early, and then there is nothing to shut down.
  if (engine_ && !quit_) Quit();
}

bool GameApp::Start(std::string& error) {
  dirs_ = ResolveDataDirs(options_.dataDir);
  if (!dirs_.error.empty()) {
    error = dirs_.error;
    return false;
  }
  // Runs before the engine is made, so a refusal here leaves `engine_` null.
  if (!StartDriveSession(options_, error)) return false;
  engine_ = std::make_unique<engine::Engine>(options_.seed);
  engine_->log.echoLevel = options_.debug ? engine::LogLevel::Debug : engine::LogLevel::Warning;
  engine::PlatformServices::Options services{dirs_.data, dirs_.cache, options_.remoteConfig, options_.offline, "busgame"};
  // Headless, the wall clock is driven by the engine's own time. The lambda holds a plain pointer
  // to the engine, so the clock must not be read once the engine is gone.
  if (options_.headless) {
    engine::Engine* e = engine_.get();
    simulatedClock_ = std::make_shared<SimulatedWallClock>([e] { return e->time.realtimeSinceStartup; });
    services.wallClock = simulatedClock_;
  }
  services.debug = options_.debug;
  // `services` is moved away here, so the clock and the debug flag have to be set before this
  // line.
  engine_->AddSubsystem<engine::PlatformServices>(std::move(services));
  engine::MediaContext::Install(*engine_);
  engine_->AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(*engine_);
  scenes::RegisterGameScenes(*engine_);
  // Scene 0 is loaded next, so an empty registry is reported as an error first.
  if (engine_->scenes.sceneCountInBuildSettings() == 0) {
    error = "no scenes are registered";
    return false;
  }
  engine_->scenes.LoadScene(0);
  // Processes the requested load at once, so it need not wait for the first frame.
  engine_->scenes.ProcessLoads();
  // When a script is given too, the replay's level is not launched from here.
  if (!options_.replay.empty() && options_.script.empty()) LaunchReplayLevel(*engine_);
  return true;
}

// A drive played back takes the lengths of the frames it was recorded with.
void GameApp::Frame(double realDelta) {
  engine_->Step(game::DriveRecorder::PlaybackFrameDelta().value_or(realDelta));
}

void GameApp::Quit() {
  if (quit_) return;
  // Set before the engine quits, so a call made again from within that shutdown returns at once.
  quit_ = true;
  engine_->Quit();
  // Saved after the engine has quit, so preferences written during its shutdown are kept as well.
  engine::PlayerPrefs::Save();
}

void GameApp::SetInBackground(bool background) {
  // Repeated reports of the same state are dropped, so the game gets one set of notices per
  // change.
  if (background == inBackground_) return;
  inBackground_ = background;
  engine::PlatformServices* services = engine_->GetSubsystem<engine::PlatformServices>();
  // The two branches mirror each other: ads, focus, pause on leaving, and pause, focus, ads on
  // return.
  if (background) {
    if (services) services->ads().NotifyAppState(engine::AdAppState::Background);
    engine_->SendApplicationFocus(false);
    engine_->SendApplicationPause(true);
  } else {
    engine_->SendApplicationPause(false);
    engine_->SendApplicationFocus(true);
    if (services) services->ads().NotifyAppState(engine::AdAppState::Foreground);
  }
}

bool GameApp::quitRequested() const { return quit_ || (engine_ && engine_->quitRequested()); }

}  // namespace app
