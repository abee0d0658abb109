/*
 * Gives the shared full-screen advert its app-open form: the constructor passes that format to the
 * base, and loading is handed to the network together with the callback.
 */
#include "platform/services/ad_app_open.h"

#include "platform/services/ad_network.h"

#include <utility>

namespace engine {

AdAppOpen::AdAppOpen(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host)
    : AdFullScreenAd(AdFormat::AppOpen, std::move(unitId), std::move(responseInfo), std::move(host)) {}

void AdAppOpen::Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                     AdLoadCallback<AdAppOpen> onLoaded) {
  network.LoadAppOpen(unitId, request, std::move(onLoaded));
}

}  // namespace engine
