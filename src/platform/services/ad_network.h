#pragma once

// The advert SDK the game talks to: start-up, request configuration, test
// unit ids, banners, the four full-screen formats and the app state.
// Every completion and event is queued and delivered from Pump(), which the
// engine calls on the main thread between frames; nothing is ever called
// back from inside the call that asked for it.

#include "platform/services/ad_event.h"
#include "platform/services/ad_size.h"
#include "platform/services/ad_types.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdAppOpen;
class AdBannerView;
class AdInterstitial;
class AdRewarded;
class AdRewardedInterstitial;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Start-up. Events are always raised from Pump() on the main thread; the
  // setting is kept for callers written against SDKs where it matters.
  virtual void SetRaiseEventsOnMainThread(bool onMainThread) = 0;
  // The status is null when the start failed.
  virtual void Initialize(std::function<void(const AdInitializationStatus* status)> onComplete) = 0;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  virtual AdRequestConfiguration GetRequestConfiguration() const = 0;

  // A unit id that always serves test adverts of that format.
  virtual std::string TestUnitId(AdFormat format) const = 0;

  // Anchored adaptive banner size for the current orientation; AdSize::FullWidth for the screen width.
  virtual AdSize AnchoredAdaptiveSize(int width) const = 0;
  virtual std::shared_ptr<AdBannerView> CreateBannerView(const std::string& unitId, const AdSize& size,
                                                         AdPosition position) = 0;
  virtual std::shared_ptr<AdBannerView> CreateBannerView(const std::string& unitId, const AdSize& size, int x,
                                                         int y) = 0;

  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<AdInterstitial> onLoaded) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            AdLoadCallback<AdRewarded> onLoaded) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        AdLoadCallback<AdRewardedInterstitial> onLoaded) = 0;
  virtual void LoadAppOpen(const std::string& unitId, const AdRequest& request, AdLoadCallback<AdAppOpen> onLoaded) = 0;

  // App state: the engine (or the window's focus) notifies, listeners hear each change once.
  virtual AdEvent<AdAppState>& AppStateChanged() = 0;
  virtual void NotifyAppState(AdAppState state) = 0;
  virtual AdAppState GetAppState() const = 0;

  // Delivers every completion and event that is due. Main thread, between frames.
  virtual void Pump() = 0;
};

}  // namespace engine
