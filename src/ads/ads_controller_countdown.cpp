// The loading countdown family of the ad facade: a timer panel counting down
// whole seconds of real time before a full-screen advert, by default with the
// game frozen (time scale 0).
//
// Time scale: every countdown holds the game's time scale while it runs and
// gives it back when it ends, also when its routine is cut short. While
// several countdowns overlap, the first one's remembered scale is the one
// that counts and the last one to end restores it: 0 stays 0 (someone else
// froze the game), anything else becomes 1.

#include "ads/ads_controller.h"

#include "ads/admob_manager.h"
#include "ads/ads_calling.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

// Holds the time scale for one countdown (step 4) until Release (step 8) or
// until the countdown's routine is destroyed.
class CountdownFreeze {
 public:
  // remember: keep a scale of 0 that was there before; otherwise always end at 1.
  CountdownFreeze(AdsController& facade, bool pause, bool remember) : facade_(facade) {
    const float now = engine::Time::timeScale();
    if (facade_.countdownsRunning_ == 0) facade_.timeScaleBeforeCountdowns_ = now;
    remembered_ = remember ? facade_.timeScaleBeforeCountdowns_ : 1.f;
    ++facade_.countdownsRunning_;
    if (pause)
      engine::Time::SetTimeScale(0.f);
    else if (remembered_ != 0.f)
      engine::Time::SetTimeScale(1.f);
  }
  ~CountdownFreeze() { Release(); }
  CountdownFreeze(const CountdownFreeze&) = delete;
  CountdownFreeze& operator=(const CountdownFreeze&) = delete;

  void Release() {
    if (released_) return;
    released_ = true;
    facade_.countdownsRunning_ = std::max(0, facade_.countdownsRunning_ - 1);
    if (facade_.countdownsRunning_ > 0) return;  // another countdown still holds the game
    engine::Time::SetTimeScale(remembered_ == 0.f ? 0.f : 1.f);
  }

 private:
  AdsController& facade_;
  float remembered_ = 1.f;
  bool released_ = false;
};

// Steps 2 and 3: the loading type, then the panel and its background.
void AdsController::ShowCountdownPanel() {
  const _loadingAdStuff& s = _LoadingAdStuff;
  if (s.ShowLoadingBar) {
    SetActive(s.LoadingType_Integer, false);
    SetActive(s.LoadingType_Bar, true);
    StartRoutine(LoadingBarRoutine());
  } else {
    SetActive(s.LoadingType_Integer, true);
    SetActive(s.LoadingType_Bar, false);
  }
  SetActive(s._Timer_Panel, true);
  SetActive(s._FullScreenBackGround, s.ShowBackground);
}

// Step 8 without the time scale: "0", panel and background off.
void AdsController::HideCountdownPanel(bool hideBlackBackground) {
  WriteCountdown(0);
  SetActive(_LoadingAdStuff._Timer_Panel, false);
  SetActive(_LoadingAdStuff._FullScreenBackGround, false);
  if (hideBlackBackground && _LoadingAdStuff.ShowBackground) SetBlackBackground(false);
}

void AdsController::WriteCountdown(int seconds) {
  if (engine::Text* display = _LoadingAdStuff._CountdownDisplay.get()) display->text = std::to_string(seconds);
}

// Steps 1 to 8 of the interstitial countdowns.
engine::Routine AdsController::InterstitialCountdownSteps(int index) {
  if (AdsCalling::Instance) AdsCalling::Instance->HideMrecBanner();
  ShowCountdownPanel();
  CountdownFreeze freeze(*this, _LoadingAdStuff.PauseTimeScale, true);
  if (!InterstitialLoaded(index)) {
    if (_admobManager) _admobManager->RequestAndLoadInterstitialAd(index);
    PrintStatus("RequestAndLoadInterstitialAd in loading");
  }
  int t = (_LoadingAdStuff.ShowWhenLoaded && InterstitialLoaded(index)) ? 0 : _LoadingAdStuff._CountdownTime;
  while (t > 0) {
    WriteCountdown(t);
    co_await engine::WaitForSecondsRealtime(1.0);
    t = (_LoadingAdStuff.ShowWhenLoaded && InterstitialLoaded(index)) ? 0 : t - 1;
  }
  HideCountdownPanel(true);
  freeze.Release();
}

engine::Routine AdsController::InterstitialCountdown(int index) {
  co_await InterstitialCountdownSteps(index);
  if (_admobManager) _admobManager->ShowInterstitialAd(index);
}

engine::Routine AdsController::KestleCountdown(int index, AdCallback onClose) {
  co_await InterstitialCountdownSteps(index);
  // The continuation rides on the advert this countdown shows; it stays held
  // until it has run, so a close that no longer finds it in the slot still
  // releases it.
  std::erase_if(closeAwaitingCountdown_, [&](const AdCallback& c) { return c.Spent() || c.SharesOnceWith(onClose); });
  OnInterstitialClosed = onClose;
  AdmobManager* manager = _admobManager.get();
  if (!manager) {
    PrintStatus("_admobManager is Null; continuing without an interstitial");
    onClose();
    co_return;
  }
  closeAwaitingAdvert_.push_back(onClose);
  manager->ShowInterstitialAd_Kestle(index, onClose);
  std::erase_if(closeAwaitingAdvert_, [](const AdCallback& c) { return c.Spent(); });
}

bool AdsController::RewardedReady(int index) const {
  return _LoadingAdStuff.ShowWhenLoaded && (RewardedLoaded(index) || RewardedInterstitialLoaded(index));
}

engine::Routine AdsController::RewardedCountdown(int index, AdCallback reward, AdCallback failure) {
  ShowCountdownPanel();
  CountdownFreeze freeze(*this, _LoadingAdStuff.PauseTimeScale, true);
  if (AdmobManager* manager = _admobManager.get(); manager && index >= 0) {
    if (index < RewardedUnitCount()) {
      if (!RewardedLoaded(index)) manager->RequestAndLoadRewardedAd(index);
    } else if (index < RewardedInterstitialUnitCount()) {
      if (!RewardedInterstitialLoaded(index)) manager->RequestAndLoadRewarded_InterstitalAd(index);
    }
  }
  int t = RewardedReady(index) ? 0 : _LoadingAdStuff._CountdownTime;
  while (t > 0) {
    WriteCountdown(t);
    co_await engine::WaitForSecondsRealtime(1.0);
    t = RewardedReady(index) ? 0 : t - 1;
  }
  HideCountdownPanel(false);
  freeze.Release();
  RewardedStep(index, std::move(reward), std::move(failure));
}

engine::Routine AdsController::RewardedInterstitialCountdown(int index, AdCallback reward, AdCallback failure) {
  ShowCountdownPanel();
  CountdownFreeze freeze(*this, _LoadingAdStuff.PauseTimeScale, true);
  if (AdmobManager* manager = _admobManager.get();
      manager && index >= 0 && index < RewardedInterstitialUnitCount() && !RewardedInterstitialLoaded(index))
    manager->RequestAndLoadRewarded_InterstitalAd(index);
  int t = _LoadingAdStuff._CountdownTime;
  while (t > 0) {
    WriteCountdown(t);
    co_await engine::WaitForSecondsRealtime(1.0);
    t = (_LoadingAdStuff.ShowWhenLoaded && RewardedInterstitialLoaded(index)) ? 0 : t - 1;
  }
  HideCountdownPanel(true);
  freeze.Release();
  RewardedStep(index, std::move(reward), std::move(failure));
}

engine::Routine AdsController::AllInterstitialCountdown(int index) {
  ShowCountdownPanel();
  CountdownFreeze freeze(*this, _LoadingAdStuff.PauseTimeScale, false);
  if (!InterstitialLoaded(index)) {
    if (_admobManager) _admobManager->RequestAndLoadInterstitialAd(index);
    PrintStatus("RequestAndLoadInterstitialAd in loading");
  }
  bool loaded = InterstitialLoaded(index);
  int t = (_LoadingAdStuff.ShowWhenLoaded && loaded) ? 0 : _LoadingAdStuff._CountdownTime;
  while (t > 0) {
    WriteCountdown(t);
    loaded = InterstitialLoaded(index);
    co_await engine::WaitForSecondsRealtime(1.0);
    t = (_LoadingAdStuff.ShowWhenLoaded && loaded) ? 0 : t - 1;
  }
  HideCountdownPanel(true);
  freeze.Release();
  ShowInterstitialAd_All(index);
}

engine::Routine AdsController::AllRewardedCountdown(int index, AdCallback reward, AdCallback failure) {
  ShowCountdownPanel();
  CountdownFreeze freeze(*this, _LoadingAdStuff.PauseTimeScale, false);
  if (AdmobManager* manager = _admobManager.get()) {
    if (RewardedUnitCount() > 0 && !RewardedLoaded(0)) manager->RequestAndLoadRewardedAd(0);
    if (RewardedInterstitialUnitCount() > 0 && !RewardedInterstitialLoaded(0))
      manager->RequestAndLoadRewarded_InterstitalAd(0);
  }
  bool ready = RewardedReady(0);
  int t = ready ? 0 : _LoadingAdStuff._CountdownTime;
  while (t > 0) {
    WriteCountdown(t);
    ready = RewardedReady(0);
    co_await engine::WaitForSecondsRealtime(1.0);
    t = ready ? 0 : t - 1;
  }
  HideCountdownPanel(false);
  freeze.Release();
  ShowRewardedAd_All(index, std::move(reward), std::move(failure));
}

// Fills the bar on its own clock; it does not end the countdown.
engine::Routine AdsController::LoadingBarRoutine() {
  const float total = static_cast<float>(_LoadingAdStuff._CountdownTime);
  float elapsed = 0.f;
  while (elapsed < total) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (engine::Slider* bar = _LoadingAdStuff.Loading_Bar.get()) bar->SetValue(std::clamp(elapsed / total, 0.f, 1.f));
    co_await engine::NextFrame();
  }
  if (engine::Slider* bar = _LoadingAdStuff.Loading_Bar.get()) bar->SetValue(1.f);
  SetActive(_LoadingAdStuff._FullScreenBackGround, false);
  if (_LoadingAdStuff.ShowBackground) SetBlackBackground(false);
}

}  // namespace game
