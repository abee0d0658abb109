#pragma once

// The ad network manager of the persistent services object, with its ad
// units and flags from assets/data/ads.json. The file's "facade" part holds
// the ad facade's default loading options; the facade's builder reads it.

#include "ads/admob_manager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kAdsDataFile = "data/ads.json";

// What ads.json gives the manager; the defaults are the game's own units.
struct AdNetworkData {
  bool _UseMediation = false;
  bool _ExtraErrorLogs = false;
  bool _UseRemoteConfig = false;
  bool _TestMode = true;
  std::string Android_AppId;
  std::string IOS_AppId;
  bool StopShowingAdsOnLowEndDevices = true;
  int minRamSize_GB = 1;
  bool UseCoolDown = true;
  float CoolDownTime = 30.f;
  bool CanShowAppOpen = true;
  bool CanShowAppOpenAtStartup = true;
  advanced Advanced{true, false};

  std::vector<_bannerAd> _BannerAdUnit;
  std::vector<_InterstitialAd> _InterstitialAdUnit;
  std::vector<_RewardedAd> _RewardedAdUnit;
  std::vector<_RewardedInterstitalAd> _RewardedInterstitalAdUnit;
  std::vector<_appOpen> _AppOpenAdUnit;
};

// The built-in units (test identifiers) and flags, used where the file has none.
AdNetworkData DefaultAdNetworkData();
// Reads the file's contents: a bad value keeps its default, a bad unit entry
// is skipped; each is logged with what to fix.
AdNetworkData ParseAdNetworkData(const nlohmann::json& root);
// ads.json of the assets folder, or the defaults when it is missing or not JSON.
AdNetworkData LoadAdNetworkData();
void ApplyAdNetworkData(const AdNetworkData& data, AdmobManager& manager);

// Adds AdmobManager to the services object, its fields set before it wakes.
void AddAdNetworkManager(engine::GameObject& services);

}  // namespace game
