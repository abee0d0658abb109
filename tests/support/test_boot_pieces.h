#pragma once

// Pieces of the persistent "Services" object that test fixtures build by hand:
// remote settings answering given values, and advert units of the simulated
// network's test ids (banners at the four places the game uses).

#include "ads/admob_manager.h"
#include "platform/services/ad_simulated_network.h"
#include "state/firebase_remote_config_handler.h"

#include <map>
#include <string>

namespace test_boot {

// Each key answers its value, also as its default.
inline void AddRemoteValues(game::FirebaseRemoteConfigHandler& settings,
                            const std::map<std::string, std::string>& remote) {
  for (const auto& [key, value] : remote) {
    game::remoteData entry;
    entry.key = key;
    entry.value = entry.defaultvalue = value;
    settings.RemoteData.push_back(entry);
  }
}

inline void UseTestAdUnits(game::AdmobManager& manager, engine::AdSimulatedNetwork& net) {
  const std::string banner = net.TestUnitId(engine::AdFormat::Banner);
  manager._BannerAdUnit = {
      {banner, "", engine::AdPosition::TopLeft, game::BannerAdSize::Banner, {}},
      {banner, "", engine::AdPosition::TopRight, game::BannerAdSize::Banner, {}},
      {banner, "", engine::AdPosition::BottomLeft, game::BannerAdSize::MediumRectangle, {}},
      {banner, "", engine::AdPosition::Bottom, game::BannerAdSize::adaptiveSize, {}},
  };
  manager._InterstitialAdUnit = {{net.TestUnitId(engine::AdFormat::Interstitial), ""}};
  manager._RewardedAdUnit = {{net.TestUnitId(engine::AdFormat::Rewarded), ""}};
  manager._RewardedInterstitalAdUnit = {{net.TestUnitId(engine::AdFormat::RewardedInterstitial), ""}};
}

}  // namespace test_boot
