#pragma once

// A level run with its HUD: an engine with its platform services, physics
// and event system, stepped in frames of 1/60 s. The first scene, "Boot",
// carries the objects that survive every load (remote settings, the advert
// stack, the sound service and prompts); the level scene "CitySunny" holds
// the HUD from BuildLevelHud and plain level objects: the game manager with
// ten level objects per mode (rewards 100, 110, ..., odd indices with a fuel
// station), and a bus with a door animator and a reversing beep.

#include "ads/admob_manager.h"
#include "ads/ads_calling.h"
#include "ads/ads_controller.h"
#include "level/t_bus_manager.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/media/animator.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_context.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/platform_services.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "scenes/ad_placements_builder.h"
#include "scenes/level_hud_builder.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state/firebase_remote_config_handler.h"
#include "../support/test_boot_pieces.h"
#include "state/sound_data.h"
#include "state/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hud_test {

inline constexpr const char* kLevelScene = "CitySunny";
inline constexpr int kLevelsPerMode = 10;
inline int RewardOf(int level) { return 100 + 10 * level; }
inline bool HasFuelStation(int level) { return level % 2 == 1; }

// What a test sets before the run starts.
struct HudLaunch {
  int mode = 0;
  int level = 0;
  std::map<std::string, int> prefs{};           // saved ints over the mode and level
  std::map<std::string, std::string> remote{};  // remote values over the defaults below
};

class HudTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_hud_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dataDir, dataDir, "", false, "hud-tests"});
    // Online, so the connectivity watch never freezes the game; no remote
    // source, so the remote settings keep the values given below.
    services->network().SetOverride(true);
    engine::MediaContext::Install(*engine);
    engine->AddSubsystem<engine::PhysicsWorld>();
    events = &engine::EventSystem::Install(*engine);
  }

  void TearDown() override {
    engine.reset();
    game::FirebaseRemoteConfigHandler::Isinitialized = false;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Starts the services, lets the adverts start up and load, then loads the level.
  void Launch(const HudLaunch& launch = {}) {
    engine::PlayerPrefs::SetInt("SelectedMode", launch.mode);
    engine::PlayerPrefs::SetInt("SelectedLevel", launch.level);
    for (const auto& [key, value] : launch.prefs) engine::PlayerPrefs::SetInt(key, value);
    std::map<std::string, std::string> remote = DefaultRemote();
    for (const auto& [key, value] : launch.remote) remote[key] = value;
    engine->scenes.RegisterScene("Boot", [this, remote](engine::Scene&) { BuildBoot(remote); });
    engine->scenes.RegisterScene(kLevelScene, [](engine::Scene&) { BuildLevel(); });
    engine->scenes.RegisterScene("MainMenu", [](engine::Scene&) { engine::GameObject::Create("Main menu"); });
    engine->scenes.LoadScene("Boot");
    engine->scenes.ProcessLoads();
    Seconds(8.0);
    engine->scenes.LoadScene(kLevelScene);
    engine->scenes.ProcessLoads();
    // The level fades in over a second; the fader takes the taps meanwhile.
    Seconds(1.2);
    Facade().OnShowInterstitialAd.Add([this] { ++interstitialsShown; });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Runs frames until the condition holds; false past the limit (seconds).
  bool RunUntil(const std::function<bool()>& condition, double limit = 30.0) {
    for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
      if (condition()) return true;
      engine->Step(kFrame);
    }
    return condition();
  }

  game::TUiManager& Hud() { return *game::TUiManager::Instance; }
  game::TGameManager& Manager() { return *game::TGameManager::Instance; }
  game::TBusManager& Bus() { return *Manager().busManager; }
  game::AdsController& Facade() { return *game::AdsController::Instance; }
  engine::AdSimulatedNetwork& Net() { return services->ads(); }
  game::SoundManager& Sound() { return *game::SoundManager::Instance; }
  engine::CarController& Vehicle() { return *engine::CarController::ActivePlayerVehicle(); }
  engine::Rigidbody& Body() { return *Vehicle().rigidbody(); }

  engine::GameObject* Find(std::string_view path) const { return engine->FindGameObject(path); }
  bool Active(std::string_view path) const {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // Presses a button as a pointer would, at once.
  ::testing::AssertionResult Click(std::string_view path) {
    engine::GameObject* object = Find(path);
    if (!object) return ::testing::AssertionFailure() << "no object " << path;
    return Click(*object);
  }
  ::testing::AssertionResult Click(engine::GameObject& object) {
    const engine::ClickResult result = events->Click(object);
    if (!result) return ::testing::AssertionFailure() << result.error;
    return ::testing::AssertionSuccess();
  }

  std::string ActiveScene() const {
    const engine::Scene* scene = engine->scenes.GetActiveScene();
    return scene ? scene->name() : std::string();
  }
  static float TimeScale() { return engine::Time::timeScale(); }

  void SetRemote(const std::string& key, const std::string& value) {
    for (game::remoteData& entry : game::FirebaseRemoteConfigHandler::Instance()->RemoteData)
      if (entry.key == key) entry.value = entry.defaultvalue = value;
  }

  // Names of the analytics events logged since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& event : services->analytics().TakeEvents()) names.push_back(event.name);
    return names;
  }

  // The clip the sound table holds for a sound id, and whether a source last took it.
  std::shared_ptr<engine::AudioClip> TableClip(int id) { return Sound().sfxclips[static_cast<std::size_t>(id)].audioclip; }
  bool Took(const engine::Ref<engine::AudioSource>& source, int id) {
    return source && source->clip() == TableClip(id) && source->isPlaying();
  }
  float MixerLevel(const char* parameter) {
    float level = 0.f;
    EXPECT_TRUE(Sound().MainMixer->GetFloat(parameter, level));
    return level;
  }

  // Every placement switch the HUD reads is off unless a test turns it on.
  static std::map<std::string, std::string> DefaultRemote() {
    std::map<std::string, std::string> remote;
    for (const char* key : {"InterLevelComplete", "InterGamePause", "InterRestartClick", "InterNextClick",
                            "InterHomeClick", "BannerTopLeft", "BannerTopRight", "TwoBanners", "AppOpen",
                            "CheckInternet"})
      remote[key] = "False";
    remote["AdaptiveBanner"] = "True";
    remote["BannerBottomLeft"] = "True";
    remote["CoolDownTime"] = "0";
    return remote;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  engine::EventSystem* events = nullptr;
  int interstitialsShown = 0;

 private:
  void BuildBoot(const std::map<std::string, std::string>& remote) {
    auto* object = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(object);
    auto* settings = object->AddComponent<game::FirebaseRemoteConfigHandler>();
    test_boot::AddRemoteValues(*settings, remote);
    scenes::AddSoundAndPrompts(*object);
    auto* manager = object->AddComponent<game::AdmobManager>();
    test_boot::UseTestAdUnits(*manager, Net());
    scenes::AddAdPlacements(*object);
    game::AdsController& facade = *object->GetComponent<game::AdsController>();
    facade.TestMode = false;
    // A full countdown every time, also when the advert is loaded already.
    facade._LoadingAdStuff.ShowWhenLoaded = false;
    facade._LoadingAdStuff._CountdownTime = 3;
  }

  static std::shared_ptr<engine::AudioClip> Clip(const char* name, float length) {
    return engine::AudioClip::Create(name, length);
  }

  static engine::AudioSource* AddSource(engine::GameObject& object, const char* clip, bool loop) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->SetClip(Clip(clip, 1.f));
    return source;
  }

  static engine::GameObject* Zone(const char* name, engine::GameObject& parent) {
    auto* zone = engine::GameObject::Create(name, &parent);
    zone->SetActive(false);
    return zone;
  }

  static game::TLevelManager* BuildLevelObject(engine::GameObject& root, const std::string& name, int index) {
    auto* object = engine::GameObject::Create(name, &root);
    object->SetActive(false);
    auto* level = object->AddComponent<game::TLevelManager>();
    level->levelReward = RewardOf(index);
    level->startPos = engine::GameObject::Create("startPos", object);
    auto* drop = engine::GameObject::Create("DropPoint", object)->AddComponent<game::TDropPassengersPoint>();
    drop->dropPoint = Zone("dropPoint", drop->gameObject());
    level->dropPoint = drop;
    if (HasFuelStation(index)) {
      auto* station = engine::GameObject::Create("FuelStation", object)->AddComponent<game::TFuelStation>();
      station->fueltriggerObject = Zone("fueltriggerObject", station->gameObject());
      level->fuelStation = station;
    }
    return level;
  }

  static void BuildLevel() {
    auto* root = engine::GameObject::Create("Level");
    auto* managerObject = engine::GameObject::Create("GameManager", root);
    auto* manager = managerObject->AddComponent<game::TGameManager>();
    manager->rccCam = engine::GameObject::Create("rccCam", root);
    manager->cineCam = Zone("cineCam", *root);
    manager->CrowdwalkingLoop = AddSource(*managerObject, "crowd_walking", true);

    auto* bus = engine::GameObject::Create("Bus", root);
    bus->SetActive(false);
    bus->AddComponent<engine::Rigidbody>();
    bus->AddComponent<engine::CarController>();
    bus->AddComponent<engine::PlayerDriver>();
    auto* busManager = bus->AddComponent<game::TBusManager>();
    auto* door = bus->AddComponent<engine::Animator>();
    door->AddState("doorOpen");
    door->AddState("doorClose");
    busManager->doorAnimator = door;
    busManager->reverceSound = AddSource(*bus, "reverse_beep", true);
    manager->busses = {bus};

    for (int i = 0; i < kLevelsPerMode; ++i) {
      manager->CityLevels.push_back(BuildLevelObject(*root, "CityLevel " + std::to_string(i), i));
      manager->levels.push_back(BuildLevelObject(*root, "OffRoadLevel " + std::to_string(i), i));
    }
    scenes::BuildLevelHud(*engine::GameObject::Create("UI"));
  }
};

}  // namespace hud_test
