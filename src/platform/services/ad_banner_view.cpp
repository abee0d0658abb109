/*
 * Keeps the state of one banner: where it sits, whether it is loaded, shown or destroyed, and
 * which load is current. LoadAd hands the banner to its host, and the network side reports back
 * through BeginLoad, CompleteLoad and TakeImpression. Destruction is final, as nothing here resets
 * destroyed_.
 */
#include "platform/services/ad_banner_view.h"

#include "platform/core/log.h"

#include <string>
#include <utility>

namespace engine {

AdBannerView::AdBannerView(std::string unitId, AdSize size, AdPosition position, int x, int y,
                           std::weak_ptr<AdHost> host)
    : unitId_(std::move(unitId)), size_(size), position_(position), x_(x), y_(y), host_(std::move(host)) {}

void AdBannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) {
    Log::Warning("LoadAd called on a destroyed banner; ignored");
    return;
  }
  const std::shared_ptr<AdHost> host = host_.lock();
  // Empty unless a shared_ptr owns the banner, so one built on the stack gets the warning below
  // and no load.
  const std::shared_ptr<AdBannerView> self = weak_from_this().lock();
  if (!host || !self) {
    Log::Warning("LoadAd called on a banner without a network; ignored");
    return;
  }
  host->LoadBanner(self, request);
}

void AdBannerView::Show() {
  if (!destroyed_) visible_ = true;
}

void AdBannerView::Hide() { visible_ = false; }

void AdBannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
}

void AdBannerView::SetPosition(AdPosition position) {
  if (!IsValidAdPosition(position)) {
    Log::Warning("Banner SetPosition with an unknown position " + std::to_string(static_cast<int>(position)) +
                 "; keeping the current one");
    return;
  }
  position_ = position;
}

void AdBannerView::SetPosition(int x, int y) {
  position_ = AdPosition::Custom;
  x_ = x;
  y_ = y;
}

// Centring halves the free space. A 320 by 50 banner on a 400 by 800 screen leaves 80 and 750:
// BottomRight gives (80, 750), Top (40, 0) and Center (40, 375). A banner wider than the screen
// gets a negative x unless it is on the left.
void AdBannerView::PlaceOnScreen(int screenWidth, int screenHeight, int& x, int& y) const {
  if (position_ == AdPosition::Custom) {
    x = x_;
    y = y_;
    return;
  }
  const AdPosition p = position_;
  const int right = screenWidth - size_.width;
  const int bottom = screenHeight - size_.height;
  const bool top = p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight;
  const bool left = p == AdPosition::TopLeft || p == AdPosition::BottomLeft;
  const bool rightSide = p == AdPosition::TopRight || p == AdPosition::BottomRight;
  x = left ? 0 : rightSide ? right : right / 2;
  y = top ? 0 : p == AdPosition::Center ? bottom / 2 : bottom;
}

// Raising the number makes earlier loads stale: once load 2 begins, a late completion of load 1 is
// refused.
std::uint64_t AdBannerView::BeginLoad(AdHostKey) { return ++load_; }

bool AdBannerView::CompleteLoad(AdHostKey, std::uint64_t load, bool filled) {
  if (destroyed_ || load != load_) return false;
  // A failed load also clears the loaded state left by an earlier filled one, but does not touch
  // visibility.
  loaded_ = filled;
  impressionTaken_ = false;
  // A filled banner appears by itself; the owner hides it again if it should not show.
  if (filled) visible_ = true;
  return true;
}

// A hidden banner does not use up its impression; it can still be taken after Show.
bool AdBannerView::TakeImpression(AdHostKey) {
  if (destroyed_ || !loaded_ || !visible_ || impressionTaken_) return false;
  impressionTaken_ = true;
  return true;
}

}  // namespace engine
