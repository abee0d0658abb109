/*
 * Adds a reward item, given at construction, to the base advert under the rewarded format, while
 * Load forwards to the network and leaves the outcome to onLoaded.
 */
#include "platform/services/ad_rewarded.h"

#include "platform/services/ad_network.h"

#include <utility>

namespace engine {

AdRewarded::AdRewarded(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host, AdReward rewardItem)
    : AdFullScreenAd(AdFormat::Rewarded, std::move(unitId), std::move(responseInfo), std::move(host)),
      rewardItem_(std::move(rewardItem)) {}

void AdRewarded::Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                      AdLoadCallback<AdRewarded> onLoaded) {
  network.LoadRewarded(unitId, request, std::move(onLoaded));
}

}  // namespace engine
