#pragma once

// A launch of the game's advert stack on a fresh data folder: an engine with
// its platform services, and a first scene whose persistent "Services" object
// carries the remote settings, the ad network manager and the placements
// (gateway, facade and their canvas, from the builder). A second scene,
// "Level", holds an AdsTestOwner that stands in for a screen handing
// callbacks to the adverts; loading another scene destroys it.
//
// The simulated network fills, loads in 0.5 s and plays the viewer it is
// told; a test changes it through Net() before or after Launch.

#include "ads/ad_callback.h"
#include "ads/admob_manager.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/platform_services.h"
#include "scenes/ad_placements_builder.h"
#include "state/ads_debug.h"
#include "state/firebase_remote_config_handler.h"
#include "../support/test_boot_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace game_test {

// A screen's object that hands callbacks to the adverts and counts their calls.
class AdsTestOwner : public engine::Component {
 public:
  int rewards = 0;
  int failures = 0;
  int closes = 0;
  void Reward() { ++rewards; }
  void Fail() { ++failures; }
  void Close() { ++closes; }
  game::AdCallback RewardCallback() { return {this, &AdsTestOwner::Reward}; }
  game::AdCallback FailCallback() { return {this, &AdsTestOwner::Fail}; }
  game::AdCallback CloseCallback() { return {this, &AdsTestOwner::Close}; }
};

// What a test sets before the first scene wakes.
struct AdsLaunch {
  std::function<void(engine::AdSimulatedNetwork&)> network;
  std::function<void(game::AdmobManager&)> manager;
  std::function<void(game::AdsController&)> facade;
  std::map<std::string, std::string> remote;  // remote values over the defaults below
};

inline AdsLaunch WithNetwork(std::function<void(engine::AdSimulatedNetwork&)> network) {
  AdsLaunch launch;
  launch.network = std::move(network);
  return launch;
}
inline AdsLaunch WithManager(std::function<void(game::AdmobManager&)> manager) {
  AdsLaunch launch;
  launch.manager = std::move(manager);
  return launch;
}
inline AdsLaunch WithFacade(std::function<void(game::AdsController&)> facade) {
  AdsLaunch launch;
  launch.facade = std::move(facade);
  return launch;
}
inline AdsLaunch NoFill() {
  return WithNetwork([](engine::AdSimulatedNetwork& net) { net.SetFill(false); });
}

class AdsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_ads_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
  }

  void TearDown() override {
    engine.reset();
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    game::AdsDebug::SetFacadeDebugMode(false);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Starts a run and lets the adverts start up and load (8 s).
  void Launch(const AdsLaunch& launch = {}) {
    engine.reset();
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    game::AdmobManager::DictUpdated = false;
    lines.clear();
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dataDir, dataDir, "", true, "ads-tests"});
    if (launch.network) launch.network(Net());
    std::map<std::string, std::string> remote = DefaultRemote();
    for (const auto& [key, value] : launch.remote) remote[key] = value;
    engine->scenes.RegisterScene("Boot", [this, launch, remote](engine::Scene&) { BuildBoot(launch, remote); });
    engine->scenes.RegisterScene("Level", [](engine::Scene&) {
      engine::GameObject::Create("Screen")->AddComponent<AdsTestOwner>();
    });
    engine->scenes.RegisterScene("Other", [](engine::Scene&) { engine::GameObject::Create("Other screen"); });
    engine->scenes.LoadScene("Boot");
    engine->scenes.LoadScene("Level", engine::LoadSceneMode::Additive);
    engine->scenes.ProcessLoads();
    Seconds(8.0);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  engine::AdSimulatedNetwork& Net() { return services->ads(); }
  game::AdsController& Facade() { return *game::AdsController::Instance; }
  game::AdsCalling& Calling() { return *game::AdsCalling::Instance; }
  game::AdmobManager& Manager() { return *Facade()._admobManager; }
  AdsTestOwner* Owner() { return engine->FindObjectOfType<AdsTestOwner>(true); }

  engine::GameObject* Find(std::string_view name) { return engine->FindGameObject(name); }
  bool Active(std::string_view name) {
    engine::GameObject* o = engine->FindGameObject(name);
    return o && o->activeInHierarchy();
  }

  void SetRemote(const std::string& key, const std::string& value) {
    for (game::remoteData& entry : game::FirebaseRemoteConfigHandler::Instance()->RemoteData)
      if (entry.key == key) entry.value = value;
  }

  int CountLines(std::string_view text) {
    for (engine::LogLine& line : engine->log.TakeLines()) lines.push_back(std::move(line));
    int count = 0;
    for (const engine::LogLine& line : lines)
      if (line.text.find(text) != std::string::npos) ++count;
    return count;
  }

  static float TimeScale() { return engine::Time::timeScale(); }

  // Every placement switch on, the rest quiet: no cool-down, no offline panel.
  static std::map<std::string, std::string> DefaultRemote() {
    std::map<std::string, std::string> remote;
    for (const char* key : {"BannerTopLeft", "BannerTopRight", "BannerBottomLeft", "AdaptiveBanner",
                            "InterInGameCutScene", "InterUnderDelevopment"})
      remote[key] = "True";
    remote["TwoBanners"] = "False";
    remote["AppOpen"] = "False";
    remote["CheckInternet"] = "False";
    remote["CoolDownTime"] = "0";
    return remote;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  std::vector<engine::LogLine> lines;

 private:
  void BuildBoot(const AdsLaunch& launch, const std::map<std::string, std::string>& remote) {
    auto* object = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(object);

    auto* settings = object->AddComponent<game::FirebaseRemoteConfigHandler>();
    test_boot::AddRemoteValues(*settings, remote);

    auto* manager = object->AddComponent<game::AdmobManager>();
    test_boot::UseTestAdUnits(*manager, Net());
    if (launch.manager) launch.manager(*manager);

    scenes::AddAdPlacements(*object);
    game::AdsController& facade = *object->GetComponent<game::AdsController>();
    facade.TestMode = false;  // the units above, not the network's test units
    facade.DebugMode = true;
    facade._LoadingAdStuff.ShowLoadingBar = false;
    facade._LoadingAdStuff.ShowWhenLoaded = false;
    facade._LoadingAdStuff.ShowBackground = true;
    facade._LoadingAdStuff.PauseTimeScale = true;
    facade._LoadingAdStuff._CountdownTime = 3;
    if (launch.facade) launch.facade(facade);
  }
};

}  // namespace game_test
