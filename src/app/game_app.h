#pragma once

#include "app/command_line.h"
#include "app/data_dirs.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class SimulatedWallClock;

// The game as one object: the engine, its platform services and the scenes,
// stepped by a window or by the headless runner.
class GameApp {
 public:
  explicit GameApp(CommandLine options);
  ~GameApp();

  // Creates the data folders, the services and the scenes, and loads the
  // first scene. False with a message when the game cannot run at all.
  bool Start(std::string& error);

  // One frame of real time; headless frames are exactly 1/60 s.
  void Frame(double realDelta = kHeadlessStep);
  // Quitting as a player would: quit callbacks, then the saves are written.
  void Quit();
  bool quitRequested() const;

  engine::Engine& engine() { return *engine_; }
  const CommandLine& options() const { return options_; }
  const DataDirs& dirs() const { return dirs_; }
  // The simulated wall clock of a headless run; null in a window (the system clock).
  SimulatedWallClock* simulatedClock() { return simulatedClock_.get(); }
  // Whether the app is in the background (the driver's `app` command).
  bool inBackground() const { return inBackground_; }
  // Sends the app to the background or back as the device would: focus and
  // pause to every component, and the app state to the advert network.
  void SetInBackground(bool background);

  static constexpr double kHeadlessStep = 1.0 / 60.0;

 private:
  CommandLine options_;
  DataDirs dirs_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<SimulatedWallClock> simulatedClock_;
  bool quit_ = false;
  bool inBackground_ = false;
};

}  // namespace app
