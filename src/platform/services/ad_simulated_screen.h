#pragma once

// The full-screen advert the simulated viewer is looking at, and the
// viewer's timeline for it: the reward point or close button, then the close
// (by itself after watching, early, or when CloseNow asks). It queues the
// reward and closed events; the network queues the opening events.

#include "platform/services/ad_event_queue.h"
#include "platform/services/ad_full_screen_ad.h"
#include "platform/services/ad_simulated_state.h"

#include <memory>
#include <optional>

namespace engine {

class AdSimulatedScreen {
 public:
  struct Plan {
    double shownAt = 0.0;
    double buttonAt = 0.0;          // reward point or close button
    std::optional<double> closeAt;  // when the viewer closes by itself
    bool rewardAtButton = false;    // the viewer earns the reward at buttonAt
  };

  bool Busy() const {
    const std::shared_ptr<AdFullScreenAd> ad = ad_.lock();
    return ad && !ad->IsDestroyed();
  }
  void Begin(const std::shared_ptr<AdFullScreenAd>& ad, AdRewardCallback onReward, AdReward reward, AdViewer viewer,
             Plan plan);
  // Queues what became due by `now`; leaves silently if the advert was destroyed.
  void Advance(double now, AdEventQueue& queue);
  // The viewer closes the advert now; false when nothing is on screen.
  bool Close(double now, AdEventQueue& queue);
  bool Click(double now, AdEventQueue& queue);
  // The advert was destroyed while on screen: it leaves without events.
  void Drop(const AdFullScreenAd& ad);
  std::optional<AdScreenState> State(double now) const;

 private:
  std::shared_ptr<AdFullScreenAd> Current();
  void QueueReward(AdEventQueue& queue, const std::shared_ptr<AdFullScreenAd>& ad);
  void Clear();

  std::weak_ptr<AdFullScreenAd> ad_;
  AdRewardCallback onReward_;
  AdReward reward_;
  AdViewer viewer_ = AdViewer::Watch;
  Plan plan_;
  bool rewarded_ = false;
};

}  // namespace engine
