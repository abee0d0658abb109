#pragma once

// A full-screen advert shown when the player starts or returns to the game.

#include "platform/services/ad_full_screen_ad.h"

#include <memory>
#include <string>

namespace engine {

class AdNetwork;

class AdAppOpen final : public AdFullScreenAd {
 public:
  AdAppOpen(std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host);

  // Loads through the given network; onLoaded runs from its Pump().
  static void Load(AdNetwork& network, const std::string& unitId, const AdRequest& request,
                   AdLoadCallback<AdAppOpen> onLoaded);

  void Show() { ShowWithReward(nullptr); }
};

}  // namespace engine
