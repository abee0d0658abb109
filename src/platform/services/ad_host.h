#pragma once

// The side of an advert network that its advert objects call back into.
// Adverts and banners hold it weakly: once the network is gone they report
// that they cannot show and ignore requests.

#include "platform/services/ad_types.h"

#include <memory>

namespace engine {

class AdBannerView;
class AdFullScreenAd;

// Lets only a network change the state of the adverts it created.
class AdHostKey {
  friend class AdHost;
  AdHostKey() = default;
};

class AdHost {
 public:
  virtual ~AdHost() = default;

  virtual bool CanShowAd(const AdFullScreenAd& ad) const = 0;
  // onReward is empty for the formats without a reward.
  virtual void ShowAd(const std::shared_ptr<AdFullScreenAd>& ad, AdRewardCallback onReward) = 0;
  virtual void DestroyAd(const AdFullScreenAd& ad) = 0;
  virtual void LoadBanner(const std::shared_ptr<AdBannerView>& banner, const AdRequest& request) = 0;

 protected:
  static AdHostKey Key() { return AdHostKey(); }
};

}  // namespace engine
