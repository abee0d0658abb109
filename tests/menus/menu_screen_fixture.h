#pragma once

// A menu screen of the game on a fresh data folder: the persistent services
// (sound, remote settings, adverts) from a boot scene, then the screen's
// scene built by its real builder; the scenes it leads to are empty stand-ins.
// Frames are 1/60 s; adverts come from the simulated network.

#include "scene_flow_fixture.h"

#include "platform/core/game_object.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/player_prefs.h"
#include "scenes/persistent_services.h"
#include "scenes/scene_flow_registry.h"
#include "state/firebase_remote_config_handler.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace menus_test {

class MenuScreenTest : public SceneFlowTest {
 protected:
  using Builder = std::function<void(engine::Scene&)>;

  void TearDown() override {
    SceneFlowTest::TearDown();
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
  }

  // Boots the services, sets the remote values, then opens the screen.
  void Open(const std::string& screen, Builder builder, const std::map<std::string, std::string>& remote = {}) {
    engine->scenes.RegisterScene("Boot", [](engine::Scene&) { scenes::BuildPersistentServices(); });
    engine->scenes.RegisterScene(screen, std::move(builder));
    std::vector<std::string> others = scenes::LevelSceneNames();
    for (const char* name : {"MainMenu", "LevelSelection", "Off Road Intro Cut Scene", "WeatherSelection"})
      others.push_back(name);
    for (const std::string& name : others)
      if (name != screen)
        engine->scenes.RegisterScene(name, [](engine::Scene& s) { engine::GameObject::Create(s.name() + " stand-in"); });
    engine->scenes.LoadScene("Boot");
    engine->scenes.ProcessLoads();
    Seconds(10.0);  // remote settings ready, adverts loaded
    std::map<std::string, std::string> values{{"AppOpen", "False"}, {"InterSelectWeather", "False"},
                                              {"InterUnderDelevopment", "False"}, {"CheckInternet", "False"}};
    for (const auto& [key, value] : remote) values[key] = value;
    for (const auto& [key, value] : values) SetRemote(key, value);
    engine->scenes.LoadScene(screen);
    engine->scenes.ProcessLoads();
    Frames(2);
  }

  void SetRemote(const std::string& key, const std::string& value) {
    game::FirebaseRemoteConfigHandler* handler = game::FirebaseRemoteConfigHandler::Instance();
    ASSERT_NE(handler, nullptr);
    for (game::remoteData& entry : handler->RemoteData)
      if (entry.key == key) entry.value = value;
  }

  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // An object by name, or by a name followed by a child path ("LevelBtnClick 3/lockImage").
  engine::GameObject* FindPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Find(path);
    engine::GameObject* o = Find(path.substr(0, slash));
    return o ? o->Find(path.substr(slash + 1)) : nullptr;
  }

  bool Active(std::string_view path) const {
    engine::GameObject* o = FindPath(path);
    return o && o->activeInHierarchy();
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

  static int Pref(const char* key) { return engine::PlayerPrefs::GetInt(key); }
  static void SetPref(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

  engine::AdSimulatedNetwork& Net() { return services->ads(); }
};

}  // namespace menus_test
