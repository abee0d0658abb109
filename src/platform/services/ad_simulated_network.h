#pragma once

// Our advert network: a simulation with the shape of a mobile advert SDK.
// Requests complete after `latency` seconds of the injected real-time clock,
// with an advert or "No fill"; a shown advert plays out the configured viewer
// (watch, close early, fail to open). Everything is queued and delivered from
// Pump(), in order of due time. Adverts and banners are held weakly, so one
// destroyed or released with events still queued never hears them.
//
// Main thread only. Keep it alive longer than the adverts it created, or not:
// adverts of a network that is gone report that they cannot show.

#include "platform/services/ad_event_queue.h"
#include "platform/services/ad_host.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_simulated_screen.h"
#include "platform/services/ad_simulated_settings.h"
#include "platform/services/ad_simulated_state.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AdSimulatedNetwork final : public AdNetwork, public AdHost {
 public:
  // realtime: seconds of (simulated) real time since start; never the wall clock in headless runs.
  explicit AdSimulatedNetwork(std::function<double()> realtime);
  ~AdSimulatedNetwork() override;
  AdSimulatedNetwork(const AdSimulatedNetwork&) = delete;
  AdSimulatedNetwork& operator=(const AdSimulatedNetwork&) = delete;

  // AdNetwork.
  void SetRaiseEventsOnMainThread(bool onMainThread) override { raiseOnMainThread_ = onMainThread; }
  void Initialize(std::function<void(const AdInitializationStatus* status)> onComplete) override;
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  AdRequestConfiguration GetRequestConfiguration() const override { return requestConfiguration_; }
  std::string TestUnitId(AdFormat format) const override;
  AdSize AnchoredAdaptiveSize(int width) const override;
  std::shared_ptr<AdBannerView> CreateBannerView(const std::string& unitId, const AdSize& size,
                                                 AdPosition position) override;
  std::shared_ptr<AdBannerView> CreateBannerView(const std::string& unitId, const AdSize& size, int x,
                                                 int y) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<AdInterstitial> onLoaded) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request, AdLoadCallback<AdRewarded> onLoaded) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<AdRewardedInterstitial> onLoaded) override;
  void LoadAppOpen(const std::string& unitId, const AdRequest& request, AdLoadCallback<AdAppOpen> onLoaded) override;
  AdEvent<AdAppState>& AppStateChanged() override { return appStateChanged_; }
  void NotifyAppState(AdAppState state) override;
  AdAppState GetAppState() const override { return appState_; }
  // Order: the viewer's timeline, banner impressions, then every queued item that is due.
  void Pump() override;

  // AdHost (called by the adverts and banners this network created).
  bool CanShowAd(const AdFullScreenAd& ad) const override;
  void ShowAd(const std::shared_ptr<AdFullScreenAd>& ad, AdRewardCallback onReward) override;
  void DestroyAd(const AdFullScreenAd& ad) override;
  void LoadBanner(const std::shared_ptr<AdBannerView>& banner, const AdRequest& request) override;

  // Driver and test controls; each applies to requests and shows from now on.
  // A bad value is logged and the current one kept; the bool setters report it.
  void SetFill(bool fill) { settings_.fill = fill; }
  bool SetLatency(double seconds);
  void SetCannotShow(bool cannotShow) { settings_.cannotShow = cannotShow; }
  void SetViewer(AdViewer viewer) { settings_.viewer = viewer; }
  bool SetViewer(std::string_view name);  // "watch", "close_early", "fail_to_open"
  bool SetWatchSeconds(AdFormat format, double seconds);
  bool SetEarlyCloseSeconds(double seconds);
  bool SetAutoClose(bool autoClose, double delaySeconds);
  void SetInitializeFails(bool fails) { settings_.initializeFails = fails; }
  bool SetPaidValue(AdFormat format, std::int64_t valueMicros);
  bool SetCurrency(const std::string& currencyCode, AdValuePrecision precision);
  bool SetScreenSize(int width, int height);
  const AdSimulatedSettings& Settings() const { return settings_; }

  // The viewer closes (or clicks) the full-screen advert now; false when none is on screen.
  bool CloseNow();
  bool ClickNow();
  AdSimulatedState State() const;
  bool RaisesEventsOnMainThread() const { return raiseOnMainThread_; }

 private:
  template <class T, class Make>
  void LoadFullScreen(AdFormat format, const std::string& unitId, AdLoadCallback<T> onLoaded, Make make);
  std::optional<AdError> CheckUnit(AdFormat format, const std::string& unitId) const;
  AdResponseInfo NextResponse();
  AdValue PaidValue(AdFormat format) const;
  AdSize ResolveSize(const AdSize& size) const;
  double Now() const;

  std::function<double()> realtime_;
  mutable double lastNow_ = 0.0;
  AdSimulatedSettings settings_;
  AdRequestConfiguration requestConfiguration_;
  AdEventQueue queue_;
  AdSimulatedScreen screen_;
  std::vector<std::weak_ptr<AdFullScreenAd>> ads_;
  std::vector<std::weak_ptr<AdBannerView>> banners_;
  AdEvent<AdAppState> appStateChanged_;
  AdAppState appState_ = AdAppState::Foreground;
  std::uint64_t nextResponse_ = 0;
  bool initialized_ = false;
  bool raiseOnMainThread_ = false;
  bool pumping_ = false;
  // Adverts hold this weakly; it expires with the network.
  std::shared_ptr<AdHost> self_;
};

}  // namespace engine
