#pragma once

#include "app/command_line.h"
#include "app/data_dirs.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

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

  static constexpr double kHeadlessStep = 1.0 / 60.0;

 private:
  CommandLine options_;
  DataDirs dirs_;
  std::unique_ptr<engine::Engine> engine_;
  bool quit_ = false;
};

}  // namespace app
