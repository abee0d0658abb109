/*
 * Fixes the interstitial format on the base advert and passes loads on to the network, which
 * reports the outcome through onLoaded and not by a return value.
 */
#include "platform/services/ad_interstitial.h"

#include "platform/services/ad_network.h"

#include <utility>

namespace engine {

AdInterstitial::AdInterstitial(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host)
    : AdFullScreenAd(AdFormat::Interstitial, std::move(unitId), std::move(responseInfo), std::move(host)) {}

void AdInterstitial::Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                          AdLoadCallback<AdInterstitial> onLoaded) {
  network.LoadInterstitial(unitId, request, std::move(onLoaded));
}

}  // namespace engine
