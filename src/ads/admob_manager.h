#pragma once

// The ad network manager: the only part of the game that talks to the advert
// SDK and its consent module. Per advert format it keeps the configured ad
// units (slots), the identifier each slot loads with, the loaded advert of
// each slot and its flags. The ad facade (AdsController) asks for every show;
// the manager shows app-open adverts on its own.
//
// The class is split along its seams:
//   admob_manager.cpp              lifecycle, start-up, low-memory rule, log, paid report
//   admob_manager_consent.cpp      consent step and SDK start
//   admob_manager_remote_units.cpp remote ad unit keys
//   admob_manager_banners.cpp      banners and the full-screen banner rules
//   admob_manager_interstitial.cpp interstitials and the first loads
//   admob_manager_rewarded.cpp     rewarded and rewarded-interstitial adverts
//   admob_manager_cool_down.cpp    the interstitial cool-down
//   admob_manager_app_open.cpp     app-open adverts
//
// Every SDK completion and event arrives on the main thread between frames;
// each callback handed to the SDK holds the manager by Ref and does nothing
// once it is gone.

#include "ads/ad_callback.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/services/ad_size.h"
#include "platform/services/ad_types.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AdAppOpen;
class AdBannerView;
class AdInterstitial;
class AdNetwork;
class AdRewarded;
class AdRewardedInterstitial;
class ConsentForm;
class ConsentInformation;
struct ConsentError;
}  // namespace engine

namespace game {

class FirebaseRemoteConfigHandler;

enum class BannerAdSize : int {
  Banner = 0,
  MediumRectangle = 1,
  IABBanner = 2,
  Leaderboard = 3,
  adaptiveSize = 4,
  adaptiveCustomSize_500 = 5,
  collapsible = 6,
};

// One banner unit; its slot is its position in the unit list.
struct _bannerAd {
  std::string ANDROID;  // ad unit identifier
  std::string IOS;      // only a remote-settings default
  engine::AdPosition _AdPosition = engine::AdPosition::Bottom;
  BannerAdSize adSize = BannerAdSize::Banner;
  engine::AdSize _adsize;  // last worked out from adSize
};

// One full-screen unit; the four full-screen formats share its shape.
struct FullScreenAdUnit {
  std::string ANDROID;
  std::string IOS;
};
using _InterstitialAd = FullScreenAdUnit;
using _RewardedAd = FullScreenAdUnit;
using _RewardedInterstitalAd = FullScreenAdUnit;
using _appOpen = FullScreenAdUnit;

struct advanced {
  bool HideAllBannersWhenFullScreenAdShown = false;
  bool OnlyHideTopBannersWhenAppOpenShown = false;
};

class AdmobManager final : public engine::Component {
 public:
  const char* KindName() const override { return "AdmobManager"; }

  // ---- configuration (scene data) -----------------------------------------
  engine::Ref<FirebaseRemoteConfigHandler> _firebaseRemoteConfigHandler;
  // Set once the remote ad unit keys have been registered.
  static inline bool DictUpdated = false;
  bool _UseMediation = false;
  bool _ExtraErrorLogs = false;
  bool _UseRemoteConfig = false;
  std::string Android_AppId;
  std::string IOS_AppId;
  // Overwritten with the facade's TestMode when the facade wakes.
  bool _TestMode = true;
  bool StopShowingAdsOnLowEndDevices = false;
  int minRamSize_GB = 1;
  advanced Advanced;

  std::vector<_bannerAd> _BannerAdUnit;
  std::vector<_InterstitialAd> _InterstitialAdUnit;
  std::vector<_RewardedAd> _RewardedAdUnit;
  std::vector<_RewardedInterstitalAd> _RewardedInterstitalAdUnit;
  std::vector<_appOpen> _AppOpenAdUnit;

  // ---- notifications --------------------------------------------------------
  // A full-screen advert is shown / closed or failed to open; the facade listens.
  engine::Signal<> FullScreenAd_Shown;
  engine::Signal<> FullScreenAd_Closed;

  // ---- state -----------------------------------------------------------------
  float deviceRam = 0.f;  // system memory in MB, read at start-up
  bool lowRam = false;    // below the threshold: nothing is ever loaded or shown
  std::map<std::string, std::string> tempdict;
  bool startStuffLoaded = false;

  // Banners, one entry per banner slot.
  std::vector<std::shared_ptr<engine::AdBannerView>> _bannerViews;
  std::vector<bool> _bannerLoaded;
  std::vector<bool> _bannerShowing;            // meant to be visible
  std::vector<bool> _bannerShowingForAllADs;   // hidden only because a full-screen advert is up
  std::vector<std::string> _BannerAdId;

  // Full-screen formats: identifier, loaded advert (empty or held) and busy flag per slot.
  std::vector<std::string> InterstitialAdId;
  std::vector<std::shared_ptr<engine::AdInterstitial>> _interstitialAd;
  std::vector<bool> isLoadingInterstitialAd;
  std::vector<std::string> RewardedAdId;
  std::vector<std::shared_ptr<engine::AdRewarded>> _rewardedAd;
  std::vector<bool> isLoadingRewardedAd;
  std::vector<std::string> RewardedInterstitialAdId;
  std::vector<std::shared_ptr<engine::AdRewardedInterstitial>> _rewardedInterstitialAd;
  std::vector<bool> isLoadingRewardedInterstitialAd;
  std::vector<std::string> _AppOpenAdId;
  std::vector<std::shared_ptr<engine::AdAppOpen>> _appOpenAd;
  std::vector<bool> isLoadingAppopenAd;

  // Interstitial cool-down, seconds of real time; the facade reads the remaining time.
  bool UseCoolDown = false;
  float CoolDownTime = 0.f;
  float CoolDownTime_Temp = 0.f;
  // Seconds of real time left in the running cool-down; 0 when none runs.
  double CoolDownLeft() const;

  // App open. Times are seconds of real time since start.
  double TIMEOUT = 4.0 * 60.0 * 60.0;  // how long a loaded app-open advert may be shown
  double _expireTime = 0.0;
  bool CanShowAppOpen = true;
  bool CanShowAppOpenAtStartup = false;
  bool isShowingAppopen = false;
  double _lastAppOpenAdShownTime = std::numeric_limits<double>::lowest();
  double _appOpenDebounceTime = 2.0;

  // ---- lifecycle ---------------------------------------------------------------
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // ---- start-up, consent, remote ad units -------------------------------------
  void KestleStart();
  void RemoteConfigUpdate();
  void JsonDataUpdate();
  void OpenPrivacyOptions();
  void ResetConsentInformation();
  void GatherConsent(AdCallback onComplete = nullptr);
  // "###ADMOB### " + text + " ###ADMOB###", only when the facade's DebugMode is on.
  void PrintStatus(const std::string& text) const;

  // ---- banners -------------------------------------------------------------------
  void Show_BannerAd(int index);
  void Hide_BannerAd(int index);
  void Destroy_BannerAd(int index);
  void LoadAndShow_BannerAd(int index);
  void LoadAndShow_BannerAd_UPDATED(int index);
  void HideActiveBanners();
  void ShowActiveBanners();
  void HideActiveBannersForAppOpen();

  // ---- interstitial, rewarded, rewarded interstitial -------------------------------
  void RequestAndLoadInterstitialAd(int index);
  void RequestAndLoadRewardedAd(int index);
  void RequestAndLoadRewarded_InterstitalAd(int index);
  void ShowInterstitialAd(int index);
  void ShowInterstitialAd_Kestle(int index, AdCallback OnInterClose);
  void ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed);
  void DestroyInterstitialAd(int index);
  void DestroyRewardedAd(int index);
  void DestroyRewarded_InterstitalAd(int index);

  // ---- app open ------------------------------------------------------------------------
  void LoadAppOpenAd(int index);
  void ShowAppOpenAdIfAvailable(int index);
  void DestroyAppOpenAd(int index);

 private:
  // Start-up steps.
  void SetUpBanners(engine::AdNetwork& network);
  void SetUpInterstitials(engine::AdNetwork& network);
  void SetUpRewarded(engine::AdNetwork& network);
  void SetUpRewardedInterstitials(engine::AdNetwork& network);
  void SetUpAppOpen(engine::AdNetwork& network);
  std::vector<std::string> SlotIdentifiers(const std::vector<FullScreenAdUnit>& units, engine::AdFormat format,
                                           engine::AdNetwork& network) const;
  bool RegisterRemoteAdUnitKeys();
  void AssignRemoteConfigValues();
  void StartWhenRemoteSettingsReady();
  void StartWithRemoteAdUnits();
  void CheckMemoryAndStart();
  void ConsentStep();
  void OnConsentInfoUpdated(const engine::ConsentError* error);
  void OnConsentFormHandled(const engine::ConsentError* error);
  void StartSdkIfConsentAllows();
  void StartSdk();
  void OnSdkStarted(const engine::AdInitializationStatus* status);

  // Shared helpers.
  FirebaseRemoteConfigHandler* RemoteSettings();
  static engine::AdNetwork* Network();
  static engine::ConsentInformation* ConsentInfo();
  static engine::ConsentForm* ConsentForms();
  static double Now();
  bool ConsentAllowsAdRequests() const;
  bool SlotInRange(int index, std::size_t count, const char* operation) const;
  void LogLoadError(const engine::AdError& error) const;
  void ReportPaidEvent(const engine::AdValue* value, const std::string& unitId, const char* adFormat);

  // Banners.
  engine::AdSize WorkOutBannerSize(_bannerAd& unit);
  void CreateAndLoadBanner(int index);
  void ReplaceBannerObject(int index);
  void HideBannersForFullScreen(bool onlyTop);
  void OnBannerLoaded(int index);
  void OnBannerLoadFailed(int index, const engine::AdError& error);

  // Full-screen events.
  void OnInterstitialLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdInterstitial> ad,
                            const engine::AdError* error);
  void OnRewardedLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdRewarded> ad,
                        const engine::AdError* error);
  void OnRewardedInterstitialLoaded(int index, std::uint64_t load,
                                    std::shared_ptr<engine::AdRewardedInterstitial> ad, const engine::AdError* error);
  void OnInterstitialEnded(int index, bool closed);
  void OnRewardedEnded(int index, bool closed);
  void OnRewardedInterstitialEnded(int index, bool closed);
  engine::Routine FirstLoad();
  engine::Routine CoolDown();
  engine::Routine CoolDownSetup();

  // App open.
  void OnAppOpenLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdAppOpen> ad,
                       const engine::AdError* error);
  void OnAppOpenEnded(int index, bool closed);
  void OnAppStateChanged(engine::AdAppState state);
  engine::Routine AppOpenAtStartup();

  // A slot's load number; a completion whose number is no longer the slot's is stale.
  std::vector<std::uint64_t> interstitialLoads_;
  std::vector<std::uint64_t> rewardedLoads_;
  std::vector<std::uint64_t> rewardedInterstitialLoads_;
  std::vector<std::uint64_t> appOpenLoads_;
  std::vector<bool> bannerLoadFailed_;
  std::uint64_t coolDownRuns_ = 0;  // the latest cool-down is the one that ends it
  double coolDownEndsAt_ = 0.0;     // real time the latest cool-down ends
  std::uint64_t appStateToken_ = 0;
  bool remoteStartDone_ = false;
  std::uint64_t remoteRerunToken_ = 0;
};

}  // namespace game
