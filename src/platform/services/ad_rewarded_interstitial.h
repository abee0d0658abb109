#pragma once

// A full-screen advert shown between moments of play that also gives a reward once watched.

#include "platform/services/ad_full_screen_ad.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class AdNetwork;

class AdRewardedInterstitial final : public AdFullScreenAd {
 public:
  AdRewardedInterstitial(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host,
                         AdReward rewardItem);

  // Loads through the given network; onLoaded runs from its Pump().
  static void Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                   AdLoadCallback<AdRewardedInterstitial> onLoaded);

  // onUserEarnedReward runs once, from Pump(), when the viewer has watched to the reward point.
  void Show(AdRewardCallback onUserEarnedReward) { ShowWithReward(std::move(onUserEarnedReward)); }
  const AdReward& GetRewardItem() const { return rewardItem_; }

 private:
  AdReward rewardItem_;
};

}  // namespace engine
