/*
 * Gives the ad tests one engine per test, a scene to build, control over time and a searchable
 * log. SetUp makes the services, so a test can set remote values and network behaviour first, then
 * call Build or BuildAndStart, then move time with Advance. The manager, handler and facade
 * pointers are null until Build has run the scene callback, and they are not to be used once
 * TearDown has destroyed the engine. Log lines move from the engine into one list that the
 * searches share, and they stay there until ForgetLog.
 */
#pragma once

// An engine with the platform services on a fresh data folder, and a first
// scene holding the remote settings handler, the ad network manager (the
// game's built-in units) and the ad facade with its debug log on. Frames are
// 1/60 s; the simulated advert network and consent module are driven through
// their setters.

#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/ad_app_open.h"
#include "platform/services/ad_banner_view.h"
#include "platform/services/ad_interstitial.h"
#include "platform/services/ad_rewarded.h"
#include "platform/services/ad_rewarded_interstitial.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/consent_simulated_module.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/platform_services.h"
#include "platform/services/remote_config_service.h"
#include "scenes/ad_manager_builder.h"
#include "state/firebase_remote_config_handler.h"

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
#include <vector>

namespace game::testing {

class AdmobFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_admob_XXXXXX";
    // mkdtemp creates the folder and writes its real name over the six X characters, so the buffer
    // must be writable and is read only after this call. A folder for each test keeps saved data
    // from passing between tests.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dir, dir, "", false, "busgame"});
    // A static outlives the engine, so without this reset a value left by an earlier test in the
    // same process would carry over.
    AdmobManager::DictUpdated = false;
  }

  void TearDown() override {
    // The engine and its services go before the folder they use. The error_code overload then
    // keeps a failed removal from throwing out of TearDown.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Builds the first scene; `configure` runs before anything wakes.
  void Build(const std::function<void()>& configure = {}) {
    // The callback takes its own copy of configure, because the engine keeps the callback after
    // Build has returned.
    engine->scenes.RegisterScene("Boot", [this, configure](engine::Scene&) {
      engine::GameObject* object = engine::GameObject::Create("Services");
      engine::DontDestroyOnLoad(object);
      handler = object->AddComponent<FirebaseRemoteConfigHandler>();
      handler->RemoteData = {
          {"AppOpen", "", "True", remoteData::Type::String, remoteData::Type::String},
          {"CoolDownTime", "", "0", remoteData::Type::Number, remoteData::Type::Number},
          {"CheckInternet", "", "False", remoteData::Type::Bool, remoteData::Type::Bool},
      };
      manager = object->AddComponent<AdmobManager>();
      // Order decides which value wins: the built-in data first, then the fixture's own settings
      // over it, and configure last, so a test can override both.
      ApplyAdNetworkData(DefaultAdNetworkData(), *manager);
      manager->CanShowAppOpenAtStartup = false;
      manager->StopShowingAdsOnLowEndDevices = true;
      facade = object->AddComponent<AdsController>();
      facade->DebugMode = true;
      facade->_admobManager = manager;
      noInternet = engine::GameObject::Create("noInternetPanel", object);
      noInternet->SetActive(false);
      facade->noInternetPanel = noInternet;
      if (configure) configure();
    });
    // A second scene for tests that change scenes. The services object is marked
    // DontDestroyOnLoad, so the pointers taken above stay valid across the change.
    engine->scenes.RegisterScene("Next", [](engine::Scene&) { engine::GameObject::Create("Other"); });
    engine->scenes.LoadScene("Boot");
    engine->scenes.ProcessLoads();
  }

  // Built, started and with the first loads of every full-screen format done.
  void BuildAndStart(const std::function<void()>& configure = {}) {
    Build(configure);
    Advance(10.0);
  }

  void Advance(double seconds) {
    // Rounds to the nearest whole frame, since the division can land just under an integer: 0.1 s
    // gives 6 frames and 2.5 s gives 150. Less than half a frame moves nothing.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine->Step(kFrame);
  }

  // Real time in large steps (game time moves at most 1/3 s a frame).
  void AdvanceRealtime(double seconds, double step = 60.0) {
    // Takes whole steps, so it can overshoot: 90 s in steps of 60 runs two steps, 120 s in all.
    // The step must be above zero or the loop does not end.
    for (double done = 0.0; done < seconds; done += step) engine->Step(step);
  }

  engine::AdSimulatedNetwork& net() { return services->ads(); }
  engine::ConsentSimulatedModule& consent() { return services->consent(); }
  engine::RemoteConfigService& remote() { return services->remoteConfig(); }

  // The server answers these values from the first fetch on.
  void ServeRemote(std::map<std::string, std::string> values) {
    remote().SetOverride(std::move(values), engine::RemoteFailMode::None);
  }

  // A match stays in the list, so an old line still counts until ForgetLog. Call that first when
  // the line has to come from the next action.
  bool Logged(std::string_view part) {
    Collect();
    for (const engine::LogLine& line : lines)
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int CountLogged(std::string_view part) {
    Collect();
    int n = 0;
    for (const engine::LogLine& line : lines)
      if (line.text.find(part) != std::string::npos) ++n;
    return n;
  }
  // The texts of the manager's debug lines, without their markers, in order.
  std::vector<std::string> AdmobLines() {
    Collect();
    std::vector<std::string> out;
    // Both markers are 12 characters long with their space, so a 30-character line leaves the 6 in
    // the middle.
    const std::string head = "###ADMOB### ";
    const std::string tail = " ###ADMOB###";
    for (const engine::LogLine& line : lines)
      if (line.text.starts_with(head) && line.text.ends_with(tail))
        out.push_back(line.text.substr(head.size(), line.text.size() - head.size() - tail.size()));
    return out;
  }
  // Collects before clearing, otherwise lines still waiting in the engine would turn up in the
  // next search.
  void ForgetLog() {
    Collect();
    lines.clear();
  }

  // Empties the whole event queue, so events with other names are lost and a second call returns
  // only newer impressions.
  std::vector<engine::AnalyticsEvent> Impressions() {
    std::vector<engine::AnalyticsEvent> out;
    for (engine::AnalyticsEvent& e : services->analytics().TakeEvents())
      if (e.name == "ad_impression") out.push_back(std::move(e));
    return out;
  }

  // Returns the first banner with this unit id, or null. The pointer leads into bannerStates, a
  // copy that the next call replaces, so it neither follows later changes nor survives another
  // call.
  const engine::AdBannerState* BannerState(const std::string& unitId) {
    bannerStates = net().State().banners;
    for (const engine::AdBannerState& b : bannerStates)
      if (b.unitId == unitId) return &b;
    return nullptr;
  }

  std::string TestId(engine::AdFormat format) { return net().TestUnitId(format); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
  FirebaseRemoteConfigHandler* handler = nullptr;
  AdmobManager* manager = nullptr;
  AdsController* facade = nullptr;
  engine::GameObject* noInternet = nullptr;
  std::vector<engine::LogLine> lines;
  std::vector<engine::AdBannerState> bannerStates;

 private:
  void Collect() {
    for (engine::LogLine& line : engine->log.TakeLines()) lines.push_back(std::move(line));
  }
};

}  // namespace game::testing
