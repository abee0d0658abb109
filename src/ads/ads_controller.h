#pragma once

// The ad facade: the one object the game asks for full-screen and banner
// adverts. It owns the loading countdown shown before a full-screen advert
// (optionally with the game frozen), the interstitial cool-down check, the
// decision order of the rewarded flow, the black background behind
// full-screen adverts and the ad-not-available panel. Everything that reaches
// the ad network goes through AdmobManager.
//
// Operations ending in _Admob reach the live network; _Max and _Further are
// stubs of networks that are not in the game; _All choose a network from
// adPriority. The countdown family lives in ads_controller_countdown.cpp,
// the network choice and the stubs in ads_controller_networks.cpp.

#include "ads/ad_callback.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class AdmobManager;

enum class AdNetwork : int { AdMob = 0 };

// The loading options and the countdown's scene objects.
struct _loadingAdStuff {
  bool ShowLoadingBar = false;  // a filling bar instead of a number
  bool ShowWhenLoaded = false;  // end the countdown as soon as the advert is loaded
  bool ShowBackground = true;   // background during the countdown, black image during the advert
  bool PauseTimeScale = true;   // time scale 0 during the countdown
  int _CountdownTime = 3;       // seconds
  engine::Ref<engine::GameObject> _Timer_Panel;
  engine::Ref<engine::GameObject> _FullScreenBackGround;
  engine::Ref<engine::Text> _CountdownDisplay;
  engine::Ref<engine::GameObject> LoadingType_Integer;
  engine::Ref<engine::GameObject> LoadingType_Bar;
  engine::Ref<engine::Slider> Loading_Bar;
  engine::Ref<engine::GameObject> BlackBackgroundImageForBanners;
};

class AdsController : public engine::Component {
 public:
  const char* KindName() const override { return "AdsController"; }

  // The live facade; reads null once it is destroyed.
  static inline engine::Ref<AdsController> Instance;

  bool TestMode = true;
  bool DebugMode = false;
  engine::Ref<AdmobManager> _admobManager;
  bool isAdMobActive = true;
  bool isMaxActive = false;
  bool isFurtherActive = false;
  std::vector<AdNetwork> adPriority{AdNetwork::AdMob};
  engine::Ref<engine::GameObject> adnotAvailable;
  engine::Ref<engine::GameObject> noInternetPanel;
  _loadingAdStuff _LoadingAdStuff;
  bool ShowLoadingBar_Defualt = false;
  bool ShowWhenLoaded_Defualt = false;
  bool ShowBackground_Defualt = true;
  bool PauseTimeScale_Defualt = true;

  // Raised by the ad network manager when it shows an advert of that format.
  engine::Signal<> OnShowInterstitialAd;
  engine::Signal<> OnShowRewardedAd;
  engine::Signal<> OnShowRewardedInterstitialAd;
  engine::Signal<> OnShowAppOpen;
  // Close continuation of the interstitial with a close callback; the ad
  // network manager runs it when a shown interstitial closes or fails to open.
  AdCallback OnInterstitialClosed;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Banners.
  void ShowBannerAd_Admob(int index);
  void HideBannerAd_Admob(int index);
  void HideAllBanners_Admob();
  void DestroyBannerAd_Admob(int index);
  void HideAllBanners_ALL();

  // Interstitials.
  void ShowInterstitialAd_Admob(int index);
  void ShowInterstitialAd_Loading_Admob(int index);
  void ShowInterstitialAd_Loading_Admob_Kestle(int index, AdCallback OnInterComplete);
  void ShowInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                               bool showbackground, bool pausetimescale);

  // Rewarded and rewarded interstitial.
  void ShowRewardedAd_Admob(int index, AdCallback _reward);
  void ShowRewardedAd_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Admob(int index, AdCallback _reward);
  void ShowRewardedAd_Loading_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                           bool pausetimescale, AdCallback _reward);
  void ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                           bool pausetimescale, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward);
  void ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Loading_Admob(int index, AdCallback _reward);
  void ShowRewardedInterstitialAd_Loading_Admob(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                       bool showbackground, bool pausetimescale, AdCallback _reward);
  void ShowRewardedInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                       bool showbackground, bool pausetimescale, AdCallback _reward,
                                                       AdCallback _failed);

  // Panels, hooks, options, log.
  void ShowAdisNotAvaible();
  void HideActiveBanners_All();
  void ShowActiveBanners_All();
  void SetDefaultLoadingValues();
  void PrintStatus(const std::string& _string, bool errorLog = false) const;

  // Network choice.
  void ShowInterstitialAd_All(int index);
  void ShowInterstitialAd_Loading_All(int index);
  void ShowInterstitialAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                             bool pausetimescale);
  void ShowRewardedAd_All(int index, AdCallback reward);
  void ShowRewardedAd_All(int index, AdCallback reward, AdCallback failed);
  void ShowRewardedAd_Loading_All(int index, AdCallback _reward);
  void ShowRewardedAd_Loading_All(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                         bool pausetimescale, AdCallback _reward);
  void ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                         bool pausetimescale, AdCallback _reward, AdCallback _failed);

  // The second network, removed from the game: each writes one log line.
  void ShowBannerAd_Max(int index);
  void HideBannerAd_Max(int index);
  void HideAllBanners_Max();
  void ShowInterstitialAd_Max(int index);
  void ShowInterstitialAd_Loading_Max(int index);
  void ShowRewardedAd_Max(int index, AdCallback _reward);
  void ShowRewardedAd_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Max(int index, AdCallback _reward);
  void ShowRewardedAd_Loading_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Max_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                         bool pausetimescale, AdCallback _reward);
  void ShowRewardedAd_Loading_Max_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                         bool pausetimescale, AdCallback _reward, AdCallback _failed);
  void ShowDebugger_Max();

  // The further network, kept as stubs: banners do nothing, shows only set the options.
  void ShowBannerAd_Further(int index);
  void HideBannerAd_Further(int index);
  void HideAllBanners_Further();
  void ShowInterstitialAd_Further(int index);
  void ShowInterstitialAd_Loading_Further(int index);
  void ShowRewardedAd_Further(int index, AdCallback _reward, AdCallback _failed = nullptr);
  void ShowRewardedAd_Loading_Further(int index, AdCallback _reward, AdCallback _failed = nullptr);
  void ShowRewardedAd_Loading_Further_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                             bool showbackground, bool pausetimescale, AdCallback _reward,
                                             AdCallback _failed = nullptr);

  // Hand tests; no game code calls them.
  void Test_ShowReward_Admob();
  void Test_ShowRewardLoading_Admob();
  void Test_ShowRewardInter_Admob();
  void Test_ShowRewardInterLoading_Admob();
  void Test_ShowReward_All(int index);
  void Test_ShowRewardedAd_Loading_All(int index);
  void Test_ShowReward_Max();
  void Test_ShowRewardedAd_Loading_Max();
  void scenechange();

  // Countdowns running now (each holds the game's time scale while it runs).
  int CountdownsRunning() const { return countdownsRunning_; }

 private:
  friend class CountdownFreeze;

  // Steps shared by several entry points.
  bool CoolDownBlocks() const;
  void SetLoadingValues(bool showloadingbar, bool showwhenloaded, bool showbackground, bool pausetimescale);
  void RewardedStep(int index, AdCallback reward, AdCallback failure);
  void RewardedInterstitialStep(int index, AdCallback reward, AdCallback failure);
  void SetBlackBackground(bool active);
  AdCallback TestReward();

  // Slot state read from the manager; false without a manager or out of range.
  bool InterstitialLoaded(int index) const;
  bool RewardedLoaded(int index) const;
  bool RewardedInterstitialLoaded(int index) const;
  // The countdown may end early: show-when-loaded and either rewarded format loaded.
  bool RewardedReady(int index) const;
  int BannerUnitCount() const;
  int RewardedUnitCount() const;
  int RewardedInterstitialUnitCount() const;

  // The countdown family (ads_controller_countdown.cpp).
  void ShowCountdownPanel();
  void HideCountdownPanel(bool hideBlackBackground);
  void WriteCountdown(int seconds);
  engine::Routine InterstitialCountdownSteps(int index);
  engine::Routine InterstitialCountdown(int index);
  engine::Routine KestleCountdown(int index, AdCallback onClose);
  engine::Routine RewardedCountdown(int index, AdCallback reward, AdCallback failure);
  engine::Routine RewardedInterstitialCountdown(int index, AdCallback reward, AdCallback failure);
  engine::Routine AllInterstitialCountdown(int index);
  engine::Routine AllRewardedCountdown(int index, AdCallback reward, AdCallback failure);
  engine::Routine LoadingBarRoutine();
  engine::Routine AdNotAvailableRoutine();

  // Close continuations of the interstitial with a close callback, held until
  // they have run: while their countdown runs, and while their advert is up.
  void ReleaseCloseCallbacks(std::vector<AdCallback>& callbacks);
  std::vector<AdCallback> closeAwaitingCountdown_;
  std::vector<AdCallback> closeAwaitingAdvert_;

  bool fullScreenUp_ = false;  // between the manager's full-screen shown and closed
  int countdownsRunning_ = 0;
  float timeScaleBeforeCountdowns_ = 1.f;
};

}  // namespace game
