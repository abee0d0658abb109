/*
 * Turns calls on an advert into requests to its host, locking the weak pointer for each call.
 */
#include "platform/services/ad_full_screen_ad.h"

#include "platform/core/log.h"

#include <utility>

namespace engine {

AdFullScreenAd::AdFullScreenAd(AdFormat format, std::string unitId, AdResponseInfo responseInfo,
                               std::weak_ptr<AdHost> host)
    : format_(format), unitId_(std::move(unitId)), responseInfo_(std::move(responseInfo)), host_(std::move(host)) {}

bool AdFullScreenAd::CanShowAd() const {
  if (destroyed_ || shown_) return false;
  const std::shared_ptr<AdHost> host = host_.lock();
  return host && host->CanShowAd(*this);
}

void AdFullScreenAd::Destroy() {
  if (destroyed_) return;
  // Set before the host is told, so a second call returns early and entries queued through PushTo
  // skip this advert.
  destroyed_ = true;
  if (const std::shared_ptr<AdHost> host = host_.lock()) host->DestroyAd(*this);
}

void AdFullScreenAd::ShowWithReward(AdRewardCallback onReward) {
  if (destroyed_) {
    Log::Warning(std::string("Show called on a destroyed advert (") + AdFormatName(format_) + "); ignored");
    return;
  }
  const std::shared_ptr<AdHost> host = host_.lock();
  if (!host) {
    Log::Warning(std::string("Show called on an advert (") + AdFormatName(format_) +
                 ") whose network is gone; ignored");
    return;
  }
  // ShowAd takes a shared pointer. weak_from_this gives an empty one for an advert without a
  // shared owner, where shared_from_this would throw. An advert already shown is passed on too,
  // leaving the host to report it.
  const std::shared_ptr<AdFullScreenAd> self = weak_from_this().lock();
  if (!self) {
    Log::Error("Show called on an advert not owned by a shared_ptr; create adverts with std::make_shared");
    return;
  }
  host->ShowAd(self, std::move(onReward));
}

}  // namespace engine
