#pragma once

// Base of the four full-screen formats. An advert is created by its network
// when a load succeeds, can be shown once, and raises its events from the
// network's Pump(). Destroy() (or dropping the last shared_ptr) drops every
// event still queued for it.

#include "platform/services/ad_event.h"
#include "platform/services/ad_host.h"
#include "platform/services/ad_types.h"

#include <memory>
#include <string>

namespace engine {

class AdFullScreenAd : public std::enable_shared_from_this<AdFullScreenAd> {
 public:
  AdFullScreenAd(AdFormat format, std::string unitId, AdResponseInfo responseInfo, std::weak_ptr<AdHost> host);
  virtual ~AdFullScreenAd() = default;
  AdFullScreenAd(const AdFullScreenAd&) = delete;
  AdFullScreenAd& operator=(const AdFullScreenAd&) = delete;

  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<const AdError&> OnAdFullScreenContentFailed;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdClicked;

  AdFormat GetFormat() const { return format_; }
  const std::string& GetAdUnitId() const { return unitId_; }
  const AdResponseInfo& GetResponseInfo() const { return responseInfo_; }

  // False once shown, destroyed, or when the network says it cannot show now.
  bool CanShowAd() const;
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  bool WasShown() const { return shown_; }

  void MarkShown(AdHostKey) { shown_ = true; }

 protected:
  void ShowWithReward(AdRewardCallback onReward);

 private:
  AdFormat format_;
  std::string unitId_;
  AdResponseInfo responseInfo_;
  std::weak_ptr<AdHost> host_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
