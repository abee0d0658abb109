#pragma once

// A full-screen advert shown between two moments of play; the viewer closes it.

#include "platform/services/ad_full_screen_ad.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork;

class AdInterstitial final : public AdFullScreenAd {
 public:
  AdInterstitial(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host);

  // Loads through the given network; onLoaded runs from its Pump().
  static void Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                   AdLoadCallback<AdInterstitial> onLoaded);

  void Show() { ShowWithReward(nullptr); }
};

}  // namespace engine
