/*
 * Plays one level without a display and prints what happens in it. RunAutoplayDemo lets the game
 * settle, writes the saved keys, loads the level and turns the bot on, then alternates a frame
 * with a Poll of the watcher until the level is complete, the game quits or the time runs out. The
 * watcher finds events by comparing the game's state with what it remembered from the Poll before,
 * so it has to be polled after each frame or short-lived states go unreported.
 */
#include "app/autoplay_demo.h"

#include "app/autoplay_bot.h"
#include "app/autoplay_bot_switch.h"
#include "app/game_app.h"
#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "level/t_passenger.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/services/player_prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

namespace app {

namespace {

constexpr const char* kDemoScene = "CitySunny";
constexpr double kSettleSeconds = 2.0;  // the splash's services start before the level loads

// Watches the level in play and writes a line whenever something a player
// would see happens. It reads game state only; the bot does the playing.
class DemoWatcher {
 public:
  DemoWatcher(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

  // True once the level is complete.
  bool Poll() {
    const engine::Scene* scene = engine_.scenes.GetActiveScene();
    const std::string sceneName = scene ? scene->name() : "";
    // A new name drops what was remembered of the old scene, so the new one's zones are searched
    // for again and its first bus status and door state count as changes.
    if (sceneName != scene_) {
      scene_ = sceneName;
      Say("scene " + (scene_.empty() ? std::string("(none)") : scene_));
      zones_.clear();
      passengers_.clear();
      doorState_.clear();
      coins_ = 0;
      busStatus_ = -1;
      zonesFound_ = false;
    }
    game::TGameManager* gm = game::TGameManager::Instance.get();
    if (!gm) return false;
    // A search that finds nothing leaves zonesFound_ false and is repeated at the next Poll; once
    // it has found a zone, the list stays fixed until the scene changes.
    if (!zonesFound_) FindZones();
    WatchZones();
    WatchBus(*gm);
    WatchPassengers(*gm);
    // Any difference is reported, losses too: going from 30 to 20 prints "coins -10", the minus
    // sign coming from the number itself.
    if (gm->collectedCoins != coins_) {
      const int gained = gm->collectedCoins - coins_;
      coins_ = gm->collectedCoins;
      Say("coins " + std::string(gained >= 0 ? "+" : "") + std::to_string(gained) + " (level total " +
          std::to_string(coins_) + ")");
    }
    engine::GameObject* panel = engine_.FindGameObject("LevelCompletePanel", false);
    if (panel && panel->activeInHierarchy()) {
      Say("level complete: City level 0, " + std::to_string(boarded_) + " passengers carried, Cash " +
          std::to_string(engine::PlayerPrefs::GetInt("Cash")));
      return true;
    }
    return false;
  }

  std::string Stuck() const {
    std::ostringstream why;
    why << "stuck: the level is not complete after " << std::fixed << std::setprecision(0)
        << engine_.time.realtimeSinceStartup << " s";
    if (engine::CarController* car = engine::CarController::ActivePlayerVehicle()) {
      const glm::vec3 p = car->transform().position();
      why << "; bus at (" << std::setprecision(1) << p.x << ", " << p.z << ") doing " << car->speed() << " km/h";
      if (const auto* bot = car->gameObject().GetComponent<AutoplayBot>())
        why << ", bot " << BotPhaseName(bot->phase()) << " towards stop " << bot->nextStop();
    } else {
      why << "; there is no player bus";
    }
    return why.str();
  }

  void Say(const std::string& line) {
    out_ << "[" << std::fixed << std::setprecision(1) << std::setw(6) << engine_.time.realtimeSinceStartup
         << " s] " << line << '\n';
    out_.flush();
  }

 private:
  struct Zone {
    engine::Ref<engine::GameObject> object;
    std::string what;
    bool wasOpen = false;
  };

  void FindZones() {
    static const std::map<std::string, std::string> kStopNames = {{game::TBusManager::kPickTag, "pick-up stop"},
                                                                  {game::TBusManager::kFuelTag, "fuel station"},
                                                                  {game::TBusManager::kDropTag, "drop-off stop"}};
    for (engine::BoxCollider* box : engine_.FindObjectsOfType<engine::BoxCollider>(true)) {
      const auto it = kStopNames.find(box->gameObject().tag);
      if (it == kStopNames.end()) continue;
      zones_.push_back({&box->gameObject(), it->second, false});
    }
    zonesFound_ = !zones_.empty();
  }

  // A stop zone switches itself off once the bus stands fully inside it.
  void WatchZones() {
    for (Zone& zone : zones_) {
      if (!zone.object) continue;
      const bool open = zone.object->activeInHierarchy();
      // Zones start with wasOpen false, so one that is already active when found is announced in
      // the same Poll, and one that is inactive stays silent until it opens.
      if (open && !zone.wasOpen) Say(zone.what + " open");
      if (!open && zone.wasOpen) Say("stop reached: " + zone.what);
      zone.wasOpen = open;
    }
  }

  void WatchBus(game::TGameManager& gm) {
    game::TBusManager* bus = gm.busManager.get();
    if (!bus) return;
    if (static_cast<int>(bus->busStatus) != busStatus_) {
      busStatus_ = static_cast<int>(bus->busStatus);
      Say("bus " + std::string(game::BusStatusName(bus->busStatus)));
    }
    if (engine::Animator* door = bus->doorAnimator.get()) {
      const std::string& state = door->currentStateName();
      // Every state is remembered but only two are announced, so a door that passes through some
      // other state and opens again is announced again.
      if (state != doorState_) {
        doorState_ = state;
        if (state == "doorOpen") Say("door opens");
        else if (state == "doorClose") Say("door closes");
      }
    }
  }

  void WatchPassengers(game::TGameManager& gm) {
    for (const engine::Ref<game::TPassenger>& ref : gm.passengers) {
      game::TPassenger* p = ref.get();
      if (!p) continue;
      // The first sight of a passenger only records the status: someone already seated by then is
      // not counted as boarding. From then on, it->second holds the status of the Poll before.
      auto [it, added] = passengers_.try_emplace(p->GetInstanceID(), p->passengerStatus);
      if (added) continue;
      const game::PassengerStatus before = it->second, now = p->passengerStatus;
      if (before == now) continue;
      it->second = now;
      if (now == game::seated && before != game::seated) {
        ++boarded_;
        ++aboard_;
        Say("passenger boarded (" + std::to_string(aboard_) + " aboard)");
      } else if (now == game::goinghome) {
        // A passenger who was already seated when first seen never raised aboard_, so without the
        // floor of 0 the count could go negative when that passenger leaves.
        aboard_ = std::max(0, aboard_ - 1);
        Say("passenger alighted (" + std::to_string(aboard_) + " still aboard)");
      }
    }
  }

  engine::Engine& engine_;
  std::ostream& out_;
  // Differs from the empty string that Poll uses for "no scene", so the first Poll reports the
  // scene even when there is none yet.
  std::string scene_ = "\x01";
  std::vector<Zone> zones_;
  bool zonesFound_ = false;
  std::map<std::uint64_t, game::PassengerStatus> passengers_;
  std::string doorState_;
  int busStatus_ = -1;
  int coins_ = 0;
  int boarded_ = 0;
  int aboard_ = 0;
};

}  // namespace

int RunAutoplayDemo(GameApp& game, std::ostream& out, const AutoplayDemoOptions& options) {
  engine::Engine& engine = game.engine();
  DemoWatcher watcher(engine, out);
  watcher.Say("autoplay demo: City level 0, the bot drives");
  // The wait is a number of frames, not a clock reading: with a step of 0.02 s, 2 s would be 100
  // frames. Rounding keeps a quotient such as 99.9999 from losing a frame.
  const int settleFrames = static_cast<int>(std::lround(kSettleSeconds / GameApp::kHeadlessStep));
  for (int i = 0; i < settleFrames && !game.quitRequested(); ++i) {
    game.Frame();
    watcher.Poll();
  }

  // The level picks its mode, level and bus from the saved keys, as after the menus.
  engine::PlayerPrefs::SetInt("SelectedMode", game::TGameManager::kCityMode);
  // The three keys have to be in place before LoadScene, since the level reads its choice from
  // them.
  engine::PlayerPrefs::SetInt("SelectedLevel", 0);
  engine::PlayerPrefs::SetInt("SelectedVehicle", 0);
  if (!engine.scenes.LoadScene(kDemoScene)) {
    out << "autoplay demo: the level scene \"" << kDemoScene << "\" is not registered\n";
    game.Quit();
    return 1;
  }
  // The order of load and handover does not matter: Set takes a bus that is already in play, and
  // the scene handler takes one that appears later. The switch lives until the function returns,
  // which keeps that handler in place for the whole run.
  AutoplayBotSwitch autopilot(engine);
  autopilot.Set(true);

  // The limit counts simulated time in frames, however fast they really run. A timeout of 0 or
  // less gives no frames at all, and the demo reports itself stuck at once.
  const long long limit = std::llround(options.timeoutSeconds / GameApp::kHeadlessStep);
  for (long long frame = 0; frame < limit; ++frame) {
    if (game.quitRequested()) {
      out << "autoplay demo: the game quit before the level was complete\n";
      return 1;
    }
    game.Frame();
    if (watcher.Poll()) {
      game.Quit();
      return 0;
    }
  }
  out << "autoplay demo: " << watcher.Stuck() << '\n';
  game.Quit();
  return 1;
}

int RunAutoplayDemo(GameApp& game) { return RunAutoplayDemo(game, std::cout); }

std::string MakeFreshDemoDataDir(std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder for the demo's saves: " + ec.message();
    return {};
  }
  std::string pattern = (base / "busgame-demo-XXXXXX").string();
  // mkdtemp creates the folder and writes its unique name over the six X's in place, so on success
  // `pattern` is the finished path.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a folder for the demo's saves under " + base.string();
    return {};
  }
  return pattern;
}

}  // namespace app
