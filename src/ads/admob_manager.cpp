// Start-up of AdmobManager: it waits for the remote settings, sets every
// format's slots up once, applies the low-memory rule, then hands over to the
// consent step (admob_manager_consent.cpp). Also its log, the paid-event
// report and the ways it reaches the platform services.

#include "ads/admob_manager.h"

#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/ad_app_open.h"
#include "platform/services/ad_banner_view.h"
#include "platform/services/ad_interstitial.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_rewarded.h"
#include "platform/services/ad_rewarded_interstitial.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/consent_simulated_module.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/platform_services.h"
#include "state/firebase_remote_config_handler.h"
#include "state/remote_value_text.h"

#include <string>

namespace game {

// ---- lifecycle ------------------------------------------------------------

void AdmobManager::OnEnable() {
  // Start-up needs the remote settings handler to have initialised. If it already has, KestleStart
  // runs at once and is not subscribed; otherwise the update event calls it later.
  if (!_firebaseRemoteConfigHandler) _firebaseRemoteConfigHandler = FirebaseRemoteConfigHandler::Instance();
  if (FirebaseRemoteConfigHandler::Isinitialized) {
    KestleStart();
    return;
  }
  // This subscription lasts until OnDisable, so each further update runs KestleStart again.
  // startStuffLoaded and remoteStartDone_ keep such a run from repeating the slot set-up or the
  // remote start.
  FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.Add(this, &AdmobManager::KestleStart);
}

void AdmobManager::OnDisable() {
  FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.Remove(this, &AdmobManager::KestleStart);
  // The one-shot wait made in StartWhenRemoteSettingsReady is a separate subscription with its own
  // token, so removing KestleStart does not end it. Zero means that nothing is waiting.
  if (remoteRerunToken_) FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.Remove(remoteRerunToken_);
  remoteRerunToken_ = 0;
}

// The app state subscription outlasts a disable and is given up only here. The network may already
// be gone at this point, hence the null check.
void AdmobManager::OnDestroy() {
  engine::AdNetwork* network = Network();
  if (network && appStateToken_) network->AppStateChanged().Remove(appStateToken_);
  appStateToken_ = 0;
}

void AdmobManager::OnApplicationQuit() {
  // The destroy calls take slot numbers, so each loop walks the advert array of its own format.
  for (std::size_t i = 0; i < _interstitialAd.size(); ++i) DestroyInterstitialAd(static_cast<int>(i));
  for (std::size_t i = 0; i < _rewardedAd.size(); ++i) DestroyRewardedAd(static_cast<int>(i));
  for (std::size_t i = 0; i < _rewardedInterstitialAd.size(); ++i) DestroyRewarded_InterstitalAd(static_cast<int>(i));
  for (std::size_t i = 0; i < _appOpenAd.size(); ++i) DestroyAppOpenAd(static_cast<int>(i));
  PrintStatus("OnApplicationQuit");
}

// ---- start-up -------------------------------------------------------------

void AdmobManager::KestleStart() {
  engine::AdNetwork* network = Network();
  if (!network) {
    engine::Log::Error("AdmobManager: no advert network in this engine; adverts stay off");
    return;
  }
  // Set before any slot is prepared, because SetUpAppOpen already asks for adverts and their
  // events should arrive on the main thread.
  network->SetRaiseEventsOnMainThread(true);

  // Once only: a second pass would destroy the adverts held in the slots and clear their busy
  // flags.
  if (!startStuffLoaded) {
    SetUpBanners(*network);
    SetUpInterstitials(*network);
    SetUpRewarded(*network);
    SetUpRewardedInterstitials(*network);
    SetUpAppOpen(*network);
    startStuffLoaded = true;
  }

  // Without remote settings, or in test mode, the unit identifiers set up above are final, so
  // nothing has to be waited for.
  if (!_UseRemoteConfig || _TestMode) {
    CheckMemoryAndStart();
  } else {
    // The first run registers the keys and goes on below. When a later update calls KestleStart
    // again, registration returns false, and that run either completes the remote start or, if it
    // is done, just returns.
    if (!RegisterRemoteAdUnitKeys()) {
      // Registered by an earlier run: this run is the remote settings' answer.
      if (!remoteStartDone_) StartWhenRemoteSettingsReady();
      return;
    }
    // Must follow the key registration, so that the handler's run covers those keys. Should the
    // update event fire within this call, the remote start is already done and the next line
    // changes nothing.
    if (FirebaseRemoteConfigHandler* handler = RemoteSettings()) handler->CheckInitilization();
    StartWhenRemoteSettingsReady();
  }

  // With remote settings in use, only the run that registered the keys gets this far, so the
  // answering run does not start these routines a second time.
  StartRoutine(AppOpenAtStartup());
  StartRoutine(CoolDownSetup());
}

void AdmobManager::SetUpBanners(engine::AdNetwork& network) {
  const std::size_t count = _BannerAdUnit.size();
  // Destroyed explicitly before the assign below drops the pointers, since a view may still be
  // shared elsewhere. All the banner arrays are indexed by slot and must keep the same length as
  // _BannerAdUnit.
  for (std::shared_ptr<engine::AdBannerView>& view : _bannerViews)
    if (view) view->Destroy();
  _bannerViews.assign(count, nullptr);
  _bannerLoaded.assign(count, false);
  _bannerShowing.assign(count, false);
  _bannerShowingForAllADs.assign(count, false);
  bannerLoadFailed_.assign(count, false);
  _BannerAdId.clear();
  for (const _bannerAd& unit : _BannerAdUnit)
    _BannerAdId.push_back(_TestMode ? network.TestUnitId(engine::AdFormat::Banner) : RemoteValueText::Trim(unit.ANDROID));
}

// Returns one identifier per unit in the same order, so ids[i] belongs to units[i]. A blank
// identifier keeps its place; skipping it would shift every later slot.
std::vector<std::string> AdmobManager::SlotIdentifiers(const std::vector<FullScreenAdUnit>& units,
                                                       engine::AdFormat format, engine::AdNetwork& network) const {
  std::vector<std::string> ids;
  for (const FullScreenAdUnit& unit : units) ids.push_back(_TestMode ? network.TestUnitId(format) : RemoteValueText::Trim(unit.ANDROID));
  return ids;
}

// Per-format set-up: the identifier, advert and busy arrays sized to the unit
// count, identifiers by the identifier rule, busy flags clear, old adverts gone.
void AdmobManager::SetUpInterstitials(engine::AdNetwork& network) {
  // Old adverts go first, then every array is resized together, so one slot index is valid in all
  // of them. The other full-screen formats follow the same order.
  for (auto& ad : _interstitialAd)
    if (ad) ad->Destroy();
  const std::size_t count = _InterstitialAdUnit.size();
  InterstitialAdId = SlotIdentifiers(_InterstitialAdUnit, engine::AdFormat::Interstitial, network);
  _interstitialAd.assign(count, nullptr);
  isLoadingInterstitialAd.assign(count, false);
  interstitialLoads_.assign(count, 0);
}

void AdmobManager::SetUpRewarded(engine::AdNetwork& network) {
  for (auto& ad : _rewardedAd)
    if (ad) ad->Destroy();
  const std::size_t count = _RewardedAdUnit.size();
  RewardedAdId = SlotIdentifiers(_RewardedAdUnit, engine::AdFormat::Rewarded, network);
  _rewardedAd.assign(count, nullptr);
  isLoadingRewardedAd.assign(count, false);
  rewardedLoads_.assign(count, 0);
}

void AdmobManager::SetUpRewardedInterstitials(engine::AdNetwork& network) {
  for (auto& ad : _rewardedInterstitialAd)
    if (ad) ad->Destroy();
  const std::size_t count = _RewardedInterstitalAdUnit.size();
  RewardedInterstitialAdId =
      SlotIdentifiers(_RewardedInterstitalAdUnit, engine::AdFormat::RewardedInterstitial, network);
  _rewardedInterstitialAd.assign(count, nullptr);
  isLoadingRewardedInterstitialAd.assign(count, false);
  rewardedInterstitialLoads_.assign(count, 0);
}

void AdmobManager::SetUpAppOpen(engine::AdNetwork& network) {
  // The token guards against subscribing twice. The handler holds a Ref instead of a bare pointer,
  // so an event that arrives after this manager is destroyed does nothing.
  if (!appStateToken_)
    appStateToken_ = network.AppStateChanged().Add([self = engine::Ref<AdmobManager>(this)](engine::AdAppState state) {
      if (self) self->OnAppStateChanged(state);
    });
  for (auto& ad : _appOpenAd)
    if (ad) ad->Destroy();
  const std::size_t count = _AppOpenAdUnit.size();
  _AppOpenAdId = SlotIdentifiers(_AppOpenAdUnit, engine::AdFormat::AppOpen, network);
  _appOpenAd.assign(count, nullptr);
  isLoadingAppopenAd.assign(count, false);
  appOpenLoads_.assign(count, 0);
  // The only format whose loads are requested during set-up. It comes last because LoadAppOpenAd
  // works by slot index and needs the arrays sized.
  for (std::size_t i = 0; i < count; ++i) LoadAppOpenAd(static_cast<int>(i));
}

// In remote-settings mode the consent step and the SDK start wait until the
// remote settings have run with the registered keys. The handler only runs
// again while it has not loaded yet, and KestleStart runs once it has, so
// usually the values are there already and the start goes on at once.
void AdmobManager::StartWhenRemoteSettingsReady() {
  // A missing handler counts as ready, because no update would ever come to end the wait.
  if (FirebaseRemoteConfigHandler::Isinitialized || !RemoteSettings()) {
    StartWithRemoteAdUnits();
    return;
  }
  // Already waiting, so a repeated call adds no second subscription.
  if (remoteRerunToken_) return;
  // Runs once: it unsubscribes and clears the token before starting, so OnDisable has no outdated
  // token to remove.
  remoteRerunToken_ = FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.AddBound(this, [this] {
    FirebaseRemoteConfigHandler::OnRemoteConfigUpdated.Remove(remoteRerunToken_);
    remoteRerunToken_ = 0;
    StartWithRemoteAdUnits();
  });
}

void AdmobManager::StartWithRemoteAdUnits() {
  // Several paths lead here: directly from KestleStart or through the one-shot wait. The first one
  // wins, and the flag is set before any work so that a nested call cannot start twice.
  if (remoteStartDone_) return;
  remoteStartDone_ = true;
  // The remote values are applied before the consent step, so that what follows it uses them.
  RemoteConfigUpdate();
  CheckMemoryAndStart();
}

// Memory check, then consent and the SDK start, which finish through their callbacks.
void AdmobManager::CheckMemoryAndStart() {
  if (lowRam) return;  // never clears during a run
  engine::PlatformServices* services = engine::PlatformServices::Get();
  // Missing services give 0, which the rule below treats as an unknown size.
  const int megabytes = services ? services->device().SystemMemorySizeMB() : 0;
  deviceRam = static_cast<float>(megabytes);
  // The limit is given in GB and compared in MB, and a device exactly at the limit passes: with
  // minRamSize_GB at 2, 2047 MB is low and 2048 MB is not. A low result returns before ConsentStep
  // and stays set, so later calls stop at the top.
  if (StopShowingAdsOnLowEndDevices) {
    if (megabytes <= 0) {
      // An unknown size is not a small one: keep adverts on.
      PrintStatus("Device RAM is unknown, so the low RAM rule is not applied");
    } else if (deviceRam < static_cast<float>(minRamSize_GB) * 1024.f) {
      lowRam = true;
      PrintStatus("LowRAM device (" + std::to_string(megabytes) + " MB), no ads will be loaded or shown");
      return;
    }
  }
  ConsentStep();
}

// ---- log, paid report and helpers ------------------------------------------------

void AdmobManager::PrintStatus(const std::string& text) const {
  // Status lines appear only while an AdsController exists with DebugMode on; otherwise the text
  // is dropped.
  const AdsController* facade = AdsController::Instance.get();
  if (!facade || !facade->DebugMode) return;
  engine::Log::Debug("###ADMOB### " + text + " ###ADMOB###");
}

void AdmobManager::ReportPaidEvent(const engine::AdValue* value, const std::string& unitId, const char* adFormat) {
  if (!value) {
    PrintStatus("AdValue is null in OnAdPaid callback.");
    return;
  }
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  // valueMicros counts millionths of a currency unit, so 12,500 is reported as 0.0125 in the
  // currency of currencyCode.
  services->analytics().LogEvent(
      "ad_impression", {{"ad_platform", std::string("AdMob")},
                        {"ad_source", std::string("AdMob")},
                        {"ad_unit_name", unitId},
                        {"ad_format", std::string(adFormat)},
                        {"value", static_cast<double>(value->valueMicros) / 1000000.0},
                        {"currency", value->currencyCode}});
}

void AdmobManager::LogLoadError(const engine::AdError& error) const {
  // These lines need both switches, this one and the DebugMode that PrintStatus checks.
  if (!_ExtraErrorLogs) return;
  PrintStatus("Load error string: " + error.ToString());
  PrintStatus("Response info: " + error.responseInfo);
}

// Looks the handler up again while none is held, as it may not have existed yet in OnEnable. The
// result can still be null, so callers check it.
FirebaseRemoteConfigHandler* AdmobManager::RemoteSettings() {
  if (!_firebaseRemoteConfigHandler) _firebaseRemoteConfigHandler = FirebaseRemoteConfigHandler::Instance();
  return _firebaseRemoteConfigHandler.get();
}

// Fetched anew on each call and owned by the platform services. Callers must handle null, which
// means that no services are present.
engine::AdNetwork* AdmobManager::Network() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  return services ? &services->ads() : nullptr;
}

engine::ConsentInformation* AdmobManager::ConsentInfo() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  return services ? &services->consent() : nullptr;
}

// The same consent service as in ConsentInfo, seen through its form interface.
engine::ConsentForm* AdmobManager::ConsentForms() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  return services ? &services->consent() : nullptr;
}

double AdmobManager::Now() {
  const engine::Engine* e = engine::Engine::Current();
  // Without a current engine the clock reads 0.
  return e ? e->time.realtimeSinceStartup : 0.0;
}

bool AdmobManager::ConsentAllowsAdRequests() const {
  const engine::ConsentInformation* consent = ConsentInfo();
  // A missing consent service counts as a refusal, so no request goes out without an answer.
  return consent && consent->CanRequestAds();
}

bool AdmobManager::SlotInRange(int index, std::size_t count, const char* operation) const {
  // Valid slots run from 0 to count - 1: with two slots, index 2 is refused and logged, and with
  // none every index is.
  if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
  engine::Log::Warning(std::string("AdmobManager.") + operation + ": slot " + std::to_string(index) +
                       " is not configured (" + std::to_string(count) + " slots)");
  return false;
}

}  // namespace game
