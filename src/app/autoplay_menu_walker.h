#pragma once

// The autoplay run: the bot walks the menus as a player would and hands the
// level to the driving bot (AutoplayBot).
//
// Route: splash, profile (avatar, country, Play), main menu (the start cut
// scene is watched for a moment and skipped; a daily reward is claimed and
// closed), Start, the garage's Select on an owned bus, City mode, level 0,
// the Sunny weather, the level played by the driving bot, Home on the
// complete panel, and the main menu again, where the run ends.
//
// Every action is a click on a button found by its name (the scene naming
// rule), through the event system as a pointer would press it, so a covered,
// blocked or inactive button is refused and tried again later. Between clicks
// the walker waits a player's reaction time. An advert on screen is closed by
// its close button once it offers one. A run that makes no progress (no scene
// change, no milestone) for too long is stuck and stops with a message.

#include "app/autoplay_bot_switch.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class GameObject;
}

namespace app {

class GameApp;

struct AutoplayEvent {
  enum class Kind { Scene, Milestone, Finished, Stuck };
  Kind kind = Kind::Milestone;
  std::string text;
  double realtime = 0.0;  // seconds of the game's real-time clock
};

struct AutoplayRunOptions {
  // Seconds of real time a menu, or a level, may go without progress.
  double menuStuckSeconds = 120.0;
  double levelStuckSeconds = 600.0;
  // A player's pause between two clicks.
  double reactionSeconds = 0.4;
  // How long the start cut scene is watched before Skip.
  double cutSceneWatchSeconds = 3.0;
};

class AutoplayRun {
 public:
  using EventCallback = std::function<void(const AutoplayEvent&)>;

  // On a started game; the driving bot takes every player bus from now on.
  AutoplayRun(GameApp& game, EventCallback onEvent, AutoplayRunOptions options = {});
  AutoplayRun(const AutoplayRun&) = delete;
  AutoplayRun& operator=(const AutoplayRun&) = delete;

  // Looks at the game after a frame and makes the next click when one is due.
  void Step();

  bool finished() const { return finished_; }
  bool stuck() const { return stuck_; }
  bool over() const { return finished_ || stuck_; }
  // Why the run is stuck; empty otherwise.
  const std::string& message() const { return message_; }

 private:
  double Now() const;
  void Emit(AutoplayEvent::Kind kind, const std::string& text);
  void Milestone(const std::string& text);
  bool Due() const;
  // The first active object of that name, searched under `root` when given.
  engine::GameObject* Shown(const std::string& name, engine::GameObject* root = nullptr) const;
  // Clicks the button if it is shown; true when the press was taken.
  bool Click(const std::string& name, engine::GameObject* root = nullptr);
  void CloseAdvert();
  void CheckStuck(bool inLevel);

  void Profile();
  void MainMenu();
  void Garage();
  void LevelMap();
  void Weather();
  void OffRoadIntro();
  void Level();

  GameApp& game_;
  EventCallback onEvent_;
  AutoplayRunOptions options_;
  AutoplayBotSwitch bots_;
  std::string scene_;
  double lastProgress_ = 0.0;
  double nextAction_ = 0.0;
  double cutSceneSeen_ = -1.0;
  double introSeen_ = -1.0;
  bool introSkipDeclined_ = false;
  double advertSeen_ = -1.0;
  bool levelComplete_ = false;
  bool wentHome_ = false;
  bool finished_ = false;
  bool stuck_ = false;
  std::string waitingFor_;
  std::string message_;
};

const char* AutoplayEventKindName(AutoplayEvent::Kind kind);

// The whole run headless with the fixed frame step: one line per scene
// change and milestone on `out`; 0 at the main menu after the level, 1 with
// a message when stuck.
int RunAutoplayHeadless(GameApp& game, std::ostream& out, const AutoplayRunOptions& options = {});

}  // namespace app
