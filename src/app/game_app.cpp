/*
 * Builds the engine with its subsystems and scenes, steps it and shuts it down once. Start must
 * succeed before Frame is called, since Frame dereferences the engine that Start creates.
 */
#include "app/game_app.h"

#include "platform/core/engine.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/media/media_context.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "scenes/scene_registry.h"

namespace app {

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // The engine can exist even after Start returned false for want of scenes, so that case is shut
  // down here too.
  if (engine_ && !quit_) Quit();
}

bool GameApp::Start(std::string& error) {
  dirs_ = ResolveDataDirs(options_.dataDir);
  if (!dirs_.error.empty()) {
    error = dirs_.error;
    return false;
  }
  engine_ = std::make_unique<engine::Engine>(options_.seed);
  engine_->log.echoLevel = options_.debug ? engine::LogLevel::Debug : engine::LogLevel::Warning;
  engine_->AddSubsystem<engine::PlatformServices>(engine::PlatformServices::Options{
      dirs_.data, dirs_.cache, options_.remoteConfig, options_.offline, "busgame"});
  engine::MediaContext::Install(*engine_);
  engine_->AddSubsystem<engine::PhysicsWorld>();
  engine::EventSystem::Install(*engine_);
  scenes::RegisterGameScenes(*engine_);
  if (engine_->scenes.sceneCountInBuildSettings() == 0) {
    error = "no scenes are registered";
    return false;
  }
  engine_->scenes.LoadScene(0);
  // Processes the load requested above now, not on the first frame.
  engine_->scenes.ProcessLoads();
  return true;
}

void GameApp::Frame(double realDelta) { engine_->Step(realDelta); }

void GameApp::Quit() {
  if (quit_) return;
  // Set before the engine quits, so a quit callback that calls Quit again returns at once.
  quit_ = true;
  engine_->Quit();
  engine::PlayerPrefs::Save();
}

bool GameApp::quitRequested() const { return quit_ || (engine_ && engine_->quitRequested()); }

}  // namespace app
