/*
 * Binds the base advert to the rewarded interstitial format and keeps the reward item given at
 * construction, apart from the callback passed to Show; Load returns nothing and leaves the
 * outcome to onLoaded.
 */
#include "platform/services/ad_rewarded_interstitial.h"

#include "platform/services/ad_network.h"

#include <utility>

namespace engine {

AdRewardedInterstitial::AdRewardedInterstitial(std::string unitId, AdResponseInfo responseInfo,
                                               std::weak_ptr<AdHost> host, AdReward rewardItem)
    : AdFullScreenAd(AdFormat::RewardedInterstitial, std::move(unitId), std::move(responseInfo), std::move(host)),
      rewardItem_(std::move(rewardItem)) {}

void AdRewardedInterstitial::Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                                  AdLoadCallback<AdRewardedInterstitial> onLoaded) {
  network.LoadRewardedInterstitial(unitId, request, std::move(onLoaded));
}

}  // namespace engine
