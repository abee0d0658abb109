#pragma once

// A banner created by a network from a unit id, a size and a position. It is
// meant to be visible from creation and appears once loaded; Hide and Show
// only change whether it is drawn. Events are raised from the network's
// Pump(); Destroy() (or dropping the last shared_ptr) drops those still queued.

#include "platform/services/ad_event.h"
#include "platform/services/ad_host.h"
#include "platform/services/ad_size.h"
#include "platform/services/ad_types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AdBannerView : public std::enable_shared_from_this<AdBannerView> {
 public:
  AdBannerView(std::string unitId, AdSize size, AdPosition position, int x, int y, std::weak_ptr<AdHost> host);
  AdBannerView(const AdBannerView&) = delete;
  AdBannerView& operator=(const AdBannerView&) = delete;

  AdEvent<> OnBannerAdLoaded;
  AdEvent<const AdError&> OnBannerAdLoadFailed;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdClicked;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  // Custom keeps the custom x, y already set.
  void SetPosition(AdPosition position);
  // Custom position: points from the top left of the screen.
  void SetPosition(int x, int y);

  const std::string& GetAdUnitId() const { return unitId_; }
  const AdSize& GetAdSize() const { return size_; }
  AdPosition GetPosition() const { return position_; }
  int GetCustomX() const { return x_; }
  int GetCustomY() const { return y_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsDestroyed() const { return destroyed_; }
  // Top-left corner on a screen of that size, in points.
  void PlaceOnScreen(int screenWidth, int screenHeight, int& x, int& y) const;

  // Network side: a load returns its number; only the latest load may complete.
  std::uint64_t BeginLoad(AdHostKey);
  // Applies a completion; false when the load was superseded or the banner destroyed.
  bool CompleteLoad(AdHostKey, std::uint64_t load, bool filled);
  // True once per filled load, the first time the banner is loaded and visible.
  bool TakeImpression(AdHostKey);

 private:
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  int x_ = 0;
  int y_ = 0;
  std::weak_ptr<AdHost> host_;
  std::uint64_t load_ = 0;
  bool loaded_ = false;
  bool visible_ = true;
  bool impressionTaken_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
