#pragma once

// The main menu scene on a fresh data folder: the persistent services
// (sound, remote settings, adverts) from a boot scene, then "MainMenu" built
// by its real builder; "LevelSelection" is an empty stand-in. Frames are
// 1/60 s, the daily reward's clock is fixed, adverts come from the simulated
// network.

#include "scene_flow_fixture.h"

#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "menus/bus_selection.h"
#include "menus/load_scene_manager.h"
#include "menus/main_menu.h"
#include "platform/core/game_object.h"
#include "platform/packages/timed_rewards/daily_rewards.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"
#include "scenes/main_menu_scene.h"
#include "scenes/persistent_services.h"
#include "scenes/profile_scene.h"
#include "scenes/reward_panels.h"
#include "state/firebase_remote_config_handler.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace menus_test {

// How the menu is reached.
struct MenuOpening {
  bool fromSplash = false;
  bool dailyReward = false;  // a daily reward can be claimed
  std::map<std::string, std::string> remote;
};

class MainMenuTest : public SceneFlowTest {
 protected:
  static constexpr double kFixedWallClock = 1000.0 * 86400.0 + 3600.0;

  void SetUp() override {
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    scenes::SetRewardPanelsClock([] { return kFixedWallClock; });
    SceneFlowTest::SetUp();
    engine->scenes.RegisterScene("Boot", [](engine::Scene&) { scenes::BuildPersistentServices(); });
    engine->scenes.RegisterScene("Profile", scenes::BuildProfileScene);
    engine->scenes.RegisterScene("MainMenu", scenes::BuildMainMenuScene);
    engine->scenes.RegisterScene("LevelSelection",
                                 [](engine::Scene&) { engine::GameObject::Create("LevelSelection stand-in"); });
  }

  void TearDown() override {
    SceneFlowTest::TearDown();
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    scenes::SetRewardPanelsClock({});
  }

  // The services of a run: remote settings ready, adverts loaded.
  void Boot() {
    engine->scenes.LoadScene("Boot");
    engine->scenes.ProcessLoads();
    Seconds(10.0);
    // No cool-down, so each placement a test asks for reaches the adverts.
    if (game::AdsController* facade = game::AdsController::Instance.get())
      if (game::AdmobManager* manager = facade->_admobManager.get()) manager->UseCoolDown = false;
  }

  // Boots when needed, sets the remote values and opens the main menu; its Start has run.
  void OpenMenu(const MenuOpening& opening = {}) {
    if (!game::FirebaseRemoteConfigHandler::Isinitialized) Boot();
    std::map<std::string, std::string> values{{"AppOpen", "False"},
                                              {"CheckInternet", "False"},
                                              {"InterMMCutSceneEnd", "False"},
                                              {"InterSelectBus", "False"},
                                              {"RewardedVideoTryVehicle", "False"}};
    for (const auto& [key, value] : opening.remote) values[key] = value;
    for (const auto& [key, value] : values) SetRemote(key, value);
    engine::PlayerPrefs::SetInt("FromSplash", opening.fromSplash ? 1 : 0);
    engine->scenes.LoadScene("MainMenu");
    engine->scenes.ProcessLoads();
    if (!opening.dailyReward && engine::DailyRewards::Instance) engine::DailyRewards::Instance->prizes.clear();
    Frames(1);
  }

  // Start, then the garage once its screen has come up.
  void OpenGarage(const MenuOpening& opening = {}) {
    OpenMenu(opening);
    ASSERT_TRUE(Click("StartButtonClick"));
    Seconds(1.0);
    ASSERT_TRUE(Active("busSelectionPanel"));
  }

  void SetRemote(const std::string& key, const std::string& value) {
    game::FirebaseRemoteConfigHandler* handler = game::FirebaseRemoteConfigHandler::Instance();
    ASSERT_NE(handler, nullptr);
    for (game::remoteData& entry : handler->RemoteData)
      if (entry.key == key) entry.value = value;
  }

  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Runs frames until the condition holds; false past the limit.
  bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30.0) {
    for (int frame = 0; frame < static_cast<int>(limitSeconds / kFrame); ++frame) {
      if (condition()) return true;
      engine->Step(kFrame);
    }
    return condition();
  }

  bool Active(std::string_view path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  std::string TextOf(std::string_view path) const {
    engine::GameObject* o = Find(path);
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text>";
  }

  // The analytics events logged since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : services->analytics().TakeEvents()) names.push_back(e.name);
    return names;
  }
  bool LoggedEvent(const std::string& name) {
    for (const std::string& e : Events())
      if (e == name) return true;
    return false;
  }

  game::MainMenu& Menu() const { return *engine->FindObjectOfType<game::MainMenu>(true); }
  game::BusSelection& Garage() const { return *engine->FindObjectOfType<game::BusSelection>(true); }
  // An interstitial is counting down or on screen.
  bool InterstitialAsked() {
    if (game::AdsController::Instance && game::AdsController::Instance->CountdownsRunning() > 0) return true;
    const engine::AdSimulatedState state = Net().State();
    return state.screen && state.screen->format == engine::AdFormat::Interstitial;
  }

  engine::AdSimulatedNetwork& Net() { return services->ads(); }

  static int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }
  static void SetPref(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
};

}  // namespace menus_test
