/*
 * Takes the game from its opening screens through a level and back to the main menu by clicking
 * objects by name. The caller runs a frame and then calls Step, which notes a change of scene,
 * deals with an advert and, when a click is due, passes control to the handler for the scene's
 * name. The handlers keep almost no state: they look at what is shown and try again at the next
 * Step. A click that lands puts off the next through nextAction_, and each event restarts the
 * stuck clock. The driving is left to bots_.
 */
#include "app/autoplay_menu_walker.h"

#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"
#include "scenes/level_scene_builder.h"

#include <deque>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// A player looks at a full-screen advert a moment before closing it.
constexpr double kAdvertLookSeconds = 1.0;
// Looked at before Home is tapped, as a player reads the reward.
constexpr double kCompletePanelReadSeconds = 2.0;
// The main menu's curtain, from Start until the garage is up.
constexpr double kScreenChangeSeconds = 1.2;

bool IsLevelScene(const std::string& name) {
  int mode = 0;
  std::string weather;
  return scenes::ParseLevelSceneName(name, mode, weather);
}

}  // namespace

const char* AutoplayEventKindName(AutoplayEvent::Kind kind) {
  switch (kind) {
    case AutoplayEvent::Kind::Scene: return "scene";
    case AutoplayEvent::Kind::Milestone: return "milestone";
    case AutoplayEvent::Kind::Finished: return "finished";
    case AutoplayEvent::Kind::Stuck: return "stuck";
  }
  return "?";
}

AutoplayRun::AutoplayRun(GameApp& game, EventCallback onEvent, AutoplayRunOptions options)
    : game_(game), onEvent_(std::move(onEvent)), options_(options), bots_(game.engine()) {
  // Turned on before there is a bus, so that the level's bus is handed over when its scene loads.
  bots_.Set(true);
  lastProgress_ = Now();
}

double AutoplayRun::Now() const { return game_.engine().time.realtimeSinceStartup; }

void AutoplayRun::Emit(AutoplayEvent::Kind kind, const std::string& text) {
  // Any event counts as progress. A click that emits nothing does not, so clicking the same thing
  // over and over cannot hold off the stuck limit.
  lastProgress_ = Now();
  if (onEvent_) onEvent_(AutoplayEvent{kind, text, Now()});
}

void AutoplayRun::Milestone(const std::string& text) { Emit(AutoplayEvent::Kind::Milestone, text); }

bool AutoplayRun::Due() const { return Now() >= nextAction_; }

engine::GameObject* AutoplayRun::Shown(const std::string& name, engine::GameObject* root) const {
  if (!root) {
    engine::GameObject* o = game_.engine().FindGameObject(name, false);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  // Breadth first below `root`, so the match nearest to it wins. A hidden object is dropped with
  // its whole branch, and `root` itself is never the answer.
  std::deque<engine::GameObject*> queue{root};
  while (!queue.empty()) {
    engine::GameObject* o = queue.front();
    queue.pop_front();
    if (!o->activeInHierarchy()) continue;
    if (o != root && o->name == name) return o;
    for (const auto& child : o->children()) queue.push_back(child.get());
  }
  return nullptr;
}

bool AutoplayRun::Click(const std::string& name, engine::GameObject* root) {
  engine::GameObject* o = Shown(name, root);
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!o || !events) return false;
  const engine::ClickResult result = events->Click(*o);
  // A refusal leaves nextAction_ alone, so the click is tried again at the next Step, and its
  // reason is kept for the stuck message until some click succeeds.
  if (!result) {
    waitingFor_ = result.error;
    return false;
  }
  nextAction_ = Now() + options_.reactionSeconds;
  waitingFor_.clear();
  return true;
}

// The close button of the simulated advert, once it shows one.
void AutoplayRun::CloseAdvert() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  engine::AdSimulatedNetwork& ads = services->ads();
  const std::optional<engine::AdScreenState> screen = ads.State().screen;
  if (!screen) {
    advertSeen_ = -1.0;
    return;
  }
  // A negative advertSeen_ means that no advert is up; while it holds a time, Step makes no other
  // clicks.
  if (advertSeen_ < 0.0) advertSeen_ = Now();
  // Both waits must be over: a button due after 5 s is pressed at 5 s, while one there from the
  // start is pressed after the 1 s look.
  if (screen->secondsUntilButton > 0.0 || Now() - advertSeen_ < kAdvertLookSeconds) return;
  if (ads.CloseNow()) {
    advertSeen_ = -1.0;
    nextAction_ = Now() + options_.reactionSeconds;
  }
}

void AutoplayRun::CheckStuck(bool inLevel) {
  // Between the scene's start and the complete panel a level emits nothing, so levelStuckSeconds
  // has to cover the whole drive.
  const double limit = inLevel ? options_.levelStuckSeconds : options_.menuStuckSeconds;
  if (Now() - lastProgress_ <= limit) return;
  stuck_ = true;
  std::ostringstream why;
  why << "no progress for " << std::fixed << std::setprecision(0) << limit << " s in scene '" << scene_ << "'";
  if (!waitingFor_.empty()) why << " (last refusal: " << waitingFor_ << ")";
  message_ = why.str();
  Emit(AutoplayEvent::Kind::Stuck, message_);
}

void AutoplayRun::Step() {
  if (over()) return;
  const engine::Scene* active = game_.engine().scenes.GetActiveScene();
  const std::string scene = active ? active->name() : std::string();
  if (scene != scene_) {
    scene_ = scene;
    Emit(AutoplayEvent::Kind::Scene, scene);
    nextAction_ = Now() + options_.reactionSeconds;
  }
  CloseAdvert();
  const bool inLevel = IsLevelScene(scene_);
  if (Due() && advertSeen_ < 0.0) {
    if (scene_ == "Profile")
      Profile();
    else if (scene_ == "MainMenu")
      MainMenu();
    else if (scene_ == "LevelSelection")
      LevelMap();
    else if (scene_ == "WeatherSelection")
      Weather();
    else if (scene_ == "Off Road Intro Cut Scene")
      OffRoadIntro();
    else if (inLevel)
      Level();
  }
  // Runs even while an advert or a delay holds the clicks back, so an advert that never closes
  // still ends the run.
  if (!over()) CheckStuck(inLevel);
}

void AutoplayRun::Profile() {
  if (Click("SelectAvatarButton")) return Milestone("profile: avatar chosen");
  if (Click("SelectCountryButton")) return Milestone("profile: country chosen");
  if (Click("SaveProfile")) return Milestone("profile: saved");
}

void AutoplayRun::MainMenu() {
  if (Shown("skippBtn")) {
    if (cutSceneSeen_ < 0.0) {
      cutSceneSeen_ = Now();
      Milestone("main menu: start cut scene playing");
    }
    // The time is tested first, so the button is not touched until the scene has been watched long
    // enough.
    if (Now() - cutSceneSeen_ >= options_.cutSceneWatchSeconds && Click("skippBtn"))
      Milestone("main menu: start cut scene skipped");
    return;
  }
  if (engine::GameObject* daily = Shown("DailyRewardPanel")) {
    // Claiming comes first; closing is the way out when the claim button is hidden or refuses the
    // click.
    if (Click("ClaimDailyReward", daily)) return Milestone("main menu: daily reward claimed");
    if (Click("CloseDailyReward", daily)) return Milestone("main menu: daily reward closed");
    return;
  }
  if (Shown("busSelectionPanel")) return Garage();
  if (!Shown("mainMenuPanel")) return;
  // Tells the two visits apart: before the level this menu leads on to Start, after Level has
  // pressed Home it ends the run.
  if (wentHome_) {
    finished_ = true;
    Emit(AutoplayEvent::Kind::Finished, "back at the main menu after the level");
    return;
  }
  if (Click("StartButtonClick")) {
    nextAction_ = Now() + kScreenChangeSeconds;  // the curtain covers the menu before the garage shows
    Milestone("main menu: Start");
  }
}

// Selects the bus on show when it is owned (or tried); otherwise steps back
// through the list, towards the first bus, which is always owned.
void AutoplayRun::Garage() {
  if (Click("selectButton")) return Milestone("garage: bus selected");
  // Moves one bus per click, and the next Step tries selectButton again on the bus then shown.
  if (Shown("buyButton") && Click("PrevClick")) Milestone("garage: previous bus");
}

void AutoplayRun::LevelMap() {
  if (Shown("modePanel")) {
    if (Click("ModeClick 0")) Milestone("level map: City mode");
    return;
  }
  if (Click("LevelBtnClick 0")) Milestone("level map: level 0");
}

void AutoplayRun::Weather() {
  if (Shown("NotenoughPanel")) {
    // Closes the panel only; the weather is chosen at a later Step, once the panel is no longer
    // shown.
    Click("CloseNotEnough");
    return;
  }
  if (Click("Weather Sunny")) Milestone("weather: Sunny");
}

// The intro is watched a moment, then skipped; when skipping asks for a
// video the player declines and watches the intro to its end instead.
void AutoplayRun::OffRoadIntro() {
  if (introSeen_ < 0.0) {
    introSeen_ = Now();
    Milestone("off-road intro playing");
  }
  // Looked for before the skip button because the offer comes up in answer to it. Once declined,
  // the flag stops further skip clicks, which would only bring the offer back, and the change of
  // scene moves the run on.
  if (Click("ClickLaterBtn")) {
    introSkipDeclined_ = true;
    return Milestone("off-road intro: skip offer declined, watching to the end");
  }
  if (introSkipDeclined_ || Now() - introSeen_ < options_.cutSceneWatchSeconds) return;
  if (Click("ClickSkippBtn")) Milestone("off-road intro: skipped");
}

void AutoplayRun::Level() {
  engine::GameObject* panel = Shown("LevelCompletePanel");
  if (!panel) return;
  // The first sight of the panel only starts the reading pause. Milestone does not touch
  // nextAction_, so Home is tried at the first Step after the 2 s.
  if (!levelComplete_) {
    levelComplete_ = true;
    Milestone("level: complete");
    nextAction_ = Now() + kCompletePanelReadSeconds;
    return;
  }
  // wentHome_ prevents a second tap while the panel is still up during the change of scene.
  if (!wentHome_ && Click("Home", panel)) {
    wentHome_ = true;
    Milestone("level: Home");
  }
}

int RunAutoplayHeadless(GameApp& game, std::ostream& out, const AutoplayRunOptions& options) {
  auto print = [&out](const AutoplayEvent& e) {
    out << "autoplay " << std::fixed << std::setprecision(2) << e.realtime << "s " << AutoplayEventKindName(e.kind)
        << ": " << e.text << '\n';
    out.flush();
  };
  AutoplayRun run(game, print, options);
  // Step comes after the frame, so it acts on the state that frame left, and a quit asked for in
  // either ends the loop before another frame.
  while (!run.over() && !game.quitRequested()) {
    game.Frame(GameApp::kHeadlessStep);
    run.Step();
  }
  game.Quit();
  if (run.finished()) return 0;
  if (!run.stuck()) out << "autoplay: the game quit before the run ended\n";
  std::cerr << "busgame: autoplay did not reach the main menu: "
            << (run.stuck() ? run.message() : std::string("the game quit first")) << "\n";
  return 1;
}

}  // namespace app
