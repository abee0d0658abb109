/*
 * Turns the game's advert requests into calls on AdmobManager, either directly or after a
 * countdown routine. Awake has to settle the single Instance, the manager reference and the
 * default loading options first, because OnEnable subscribes to that manager and later requests
 * copy those defaults back into _LoadingAdStuff. The manager's shown and closed signals then drive
 * the shared state: fullScreenUp_, the black image, the active banners and the waiting close
 * continuations. Interstitial requests pass the cool-down check before anything starts, while
 * rewarded requests skip it and pick an advert by looking at which slots are loaded.
 */
#include "ads/ads_controller.h"

#include "ads/admob_manager.h"
#include "ads/ads_calling.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "state/ads_debug.h"
#include "state/sound_manager.h"

#include <charconv>
#include <string>

namespace game {

namespace {

// Shortest text that reads back as the same float ("30", "29.5").
std::string NumberText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
  // The shortest form of any float fits easily in 32 characters, so the error code is not
  // examined.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// A slot counts as loaded when its index is in range and its entry is not null. The range tests
// come first so that the subscript is never evaluated for a bad index: with two slots, index 2
// fails at 2 < 2 and index -1 fails at once.
template <class Slots>
bool SlotHolds(const Slots& slots, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < slots.size() && slots[index] != nullptr;
}

// Scene references may be unset or already destroyed; both read as null here and the call does
// nothing, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

// Lifecycle.

void AdsController::Awake() {
  // The first facade to wake claims Instance. Only an object without a parent is marked to survive
  // scene loads; a parented one shares the life of its parent.
  if (!Instance) {
    Instance = this;
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
  } else if (Instance.get() != this) {
    engine::Log::Warning("A second AdsController woke; its object '" + gameObject().name + "' is destroyed");
    engine::Destroy(&gameObject());
    // Leaving here keeps the duplicate from overwriting the debug mode or the manager's test mode
    // with its own scene values.
    return;
  }
  AdsDebug::SetFacadeDebugMode(DebugMode);
  // The manager is scene data; a scene that left the field empty still gets
  // the one manager of the run.
  if (!_admobManager) _admobManager = engine::FindObjectOfType<AdmobManager>(true);
  if (AdmobManager* manager = _admobManager.get()) manager->_TestMode = TestMode;
  // The scene's options are saved before any request can change them. Custom requests overwrite
  // _LoadingAdStuff, and SetDefaultLoadingValues restores it from these copies.
  ShowLoadingBar_Defualt = _LoadingAdStuff.ShowLoadingBar;
  ShowWhenLoaded_Defualt = _LoadingAdStuff.ShowWhenLoaded;
  ShowBackground_Defualt = _LoadingAdStuff.ShowBackground;
  PauseTimeScale_Defualt = _LoadingAdStuff.PauseTimeScale;
}

void AdsController::OnEnable() {
  AdmobManager* manager = _admobManager.get();
  // A duplicate waiting for destruction must not subscribe, or each advert would be handled twice.
  // Without a manager nothing is subscribed, and fullScreenUp_ then stays false.
  if (!manager || Instance.get() != this) return;
  manager->FullScreenAd_Shown.Add(this, &AdsController::HideActiveBanners_All);
  manager->FullScreenAd_Closed.Add(this, &AdsController::ShowActiveBanners_All);
}

void AdsController::Start() { SetActive(_LoadingAdStuff._Timer_Panel, false); }

void AdsController::OnDisable() {
  if (AdmobManager* manager = _admobManager.get()) {
    manager->FullScreenAd_Shown.Remove(this, &AdsController::HideActiveBanners_All);
    manager->FullScreenAd_Closed.Remove(this, &AdsController::ShowActiveBanners_All);
  }
  // The countdowns' routines end with this object; their panels go with them
  // (each countdown gives the time scale back as its routine is destroyed).
  if (countdownsRunning_ > 0) HideCountdownPanel(true);
  // Clearing drops the continuations without running them, whereas the release further down runs
  // each one.
  if (IsPendingDestroy() || gameObject().IsPendingDestroy()) {
    // The run is ending: no scene is left to continue.
    closeAwaitingCountdown_.clear();
    closeAwaitingAdvert_.clear();
    return;
  }
  // Switched off mid-run: a scene waiting on a close continuation is not left waiting.
  ReleaseCloseCallbacks(closeAwaitingCountdown_);
  ReleaseCloseCallbacks(closeAwaitingAdvert_);
}

void AdsController::OnDestroy() {
  // A duplicate is destroyed while the first facade is still live, so only the registered one may
  // clear Instance and switch the debug mode off.
  if (Instance.get() == this) {
    Instance = nullptr;
    AdsDebug::SetFacadeDebugMode(false);
  }
}

// Banners.

void AdsController::ShowBannerAd_Admob(int index) {
  // The index is checked against the configured banner units, not against loaded banners. With
  // three units, 0 to 2 are passed on and 3 only produces a log line.
  if (AdmobManager* manager = _admobManager.get(); manager && index >= 0 && index < BannerUnitCount())
    manager->Show_BannerAd(index);
  else
    PrintStatus("ShowBannerAd_Admob: no banner unit at index " + std::to_string(index));
}

void AdsController::HideBannerAd_Admob(int index) {
  if (AdmobManager* manager = _admobManager.get(); manager && index >= 0 && index < BannerUnitCount())
    manager->Hide_BannerAd(index);
}

void AdsController::HideAllBanners_Admob() {
  AdmobManager* manager = _admobManager.get();
  if (!manager) return;
  const int count = BannerUnitCount();
  for (int i = 0; i < count; ++i) manager->Hide_BannerAd(i);
}

void AdsController::DestroyBannerAd_Admob(int index) {
  if (AdmobManager* manager = _admobManager.get(); manager && index >= 0 && index < BannerUnitCount())
    manager->Destroy_BannerAd(index);
}

void AdsController::HideAllBanners_ALL() {
  if (_admobManager) HideAllBanners_Admob();
}

// Interstitials.

bool AdsController::CoolDownBlocks() const {
  // Requests are blocked only while the manager has the cool-down enabled and time remains: 12.5
  // blocks, 0 or less lets the request through. Nothing here changes the remaining time; it is
  // only read.
  const AdmobManager* manager = _admobManager.get();
  if (!manager || !manager->UseCoolDown || !(manager->CoolDownTime_Temp > 0)) return false;
  PrintStatus("UseCoolDown == true and CoolDownTime for ADMOB > 0 as it is " + NumberText(manager->CoolDownTime_Temp) +
              " so returning");
  return true;
}

void AdsController::ShowInterstitialAd_Admob(int index) {
  // The cool-down is tested before the options are reset, so a blocked request leaves the current
  // loading options untouched.
  if (CoolDownBlocks()) return;
  SetDefaultLoadingValues();
  if (AdmobManager* manager = _admobManager.get()) manager->ShowInterstitialAd(index);
}

void AdsController::ShowInterstitialAd_Loading_Admob(int index) {
  // Drops the continuation of an earlier request so that this advert's closing does not run it.
  // This happens even if the cool-down then blocks the request. A continuation still held in a
  // waiting list is not affected.
  OnInterstitialClosed = nullptr;
  if (CoolDownBlocks()) return;
  SetDefaultLoadingValues();
  StartRoutine(InterstitialCountdown(index));
}

void AdsController::ShowInterstitialAd_Loading_Admob_Kestle(int index, AdCallback OnInterComplete) {
  // One shared "ran" flag for every path that may reach the continuation
  // (cool-down, countdown end, advert closed, this object going away).
  AdCallback onClose = AdCallback::Once(std::move(OnInterComplete));
  // The public slot and the waiting list hold copies that share one flag, so whichever path gets
  // there first runs the continuation and the others do nothing.
  OnInterstitialClosed = onClose;
  if (CoolDownBlocks()) {
    // A blocked request still runs the continuation, at once, because the caller relies on it to
    // carry on after the advert.
    onClose();
    return;
  }
  SetDefaultLoadingValues();
  // Listed before the routine starts, so that OnDisable can find and release it if the facade is
  // switched off during the countdown.
  closeAwaitingCountdown_.push_back(onClose);
  if (!StartRoutine(KestleCountdown(index, onClose)).Valid()) {
    PrintStatus("Kestle countdown could not start; continuing without an interstitial");
    onClose();
  }
  // Removes every continuation that has already run, including the one just added if the countdown
  // could not start. Those still waiting stay in the list.
  std::erase_if(closeAwaitingCountdown_, [](const AdCallback& c) { return c.Spent(); });
}

void AdsController::ShowInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                            bool showbackground, bool pausetimescale) {
  (void)index;  // the custom countdown always uses slot 0
  if (CoolDownBlocks()) return;
  // These values replace the shared options, not the saved defaults, and remain in force until
  // another request sets them again.
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  StartRoutine(InterstitialCountdown(0));
}

// Rewarded.

void AdsController::ShowRewardedAd_Admob(int index, AdCallback _reward) {
  // The direct rewarded calls have no countdown: the choice of advert is made before they return.
  RewardedStep(index, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Admob(int index, AdCallback _reward, AdCallback _failed) {
  RewardedStep(index, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewardedAd_Loading_Admob(int index, AdCallback _reward) {
  ShowRewardedAd_Loading_Admob(index, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Loading_Admob(int index, AdCallback _reward, AdCallback _failed) {
  // Unlike the interstitial entry points, rewarded ones do not consult the cool-down, so a reward
  // the player asks for is not held back by it.
  SetDefaultLoadingValues();
  StartRoutine(RewardedCountdown(index, std::move(_reward), std::move(_failed)));
}

void AdsController::ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                        bool showbackground, bool pausetimescale, AdCallback _reward) {
  ShowRewardedAd_Loading_Admob_Custom(index, showloadingbar, showwhenloaded, showbackground, pausetimescale,
                                      std::move(_reward), nullptr);
}

void AdsController::ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                        bool showbackground, bool pausetimescale, AdCallback _reward,
                                                        AdCallback _failed) {
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  StartRoutine(RewardedCountdown(index, std::move(_reward), std::move(_failed)));
}

void AdsController::ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward) {
  RewardedInterstitialStep(index, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedInterstitialAd_Admob(int index, AdCallback _reward, AdCallback _failed) {
  RewardedInterstitialStep(index, std::move(_reward), std::move(_failed));
}

void AdsController::ShowRewardedInterstitialAd_Loading_Admob(int index, AdCallback _reward) {
  ShowRewardedInterstitialAd_Loading_Admob(index, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedInterstitialAd_Loading_Admob(int index, AdCallback _reward, AdCallback _failed) {
  SetDefaultLoadingValues();
  StartRoutine(RewardedInterstitialCountdown(index, std::move(_reward), std::move(_failed)));
}

void AdsController::ShowRewardedInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                                    bool showwhenloaded, bool showbackground,
                                                                    bool pausetimescale, AdCallback _reward) {
  ShowRewardedInterstitialAd_Loading_Admob_Custom(index, showloadingbar, showwhenloaded, showbackground,
                                                  pausetimescale, std::move(_reward), nullptr);
}

void AdsController::ShowRewardedInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                                    bool showwhenloaded, bool showbackground,
                                                                    bool pausetimescale, AdCallback _reward,
                                                                    AdCallback _failed) {
  SetLoadingValues(showloadingbar, showwhenloaded, showbackground, pausetimescale);
  StartRoutine(RewardedInterstitialCountdown(index, std::move(_reward), std::move(_failed)));
}

// The core of every rewarded request: the rewarded advert of the slot, else
// the rewarded interstitial of the slot, else the failure callback and loads.
void AdsController::RewardedStep(int index, AdCallback reward, AdCallback failure) {
  // Puts the defaults back even after a custom request, so the ShowBackground test at the end of
  // this method sees the default value.
  SetDefaultLoadingValues();
  AdmobManager* manager = _admobManager.get();
  if (!manager) {
    // A scene without the ad network manager has no advert to offer.
    PrintStatus("_admobManager is Null");
    failure();
    return;
  }
  if (RewardedUnitCount() == 0) {
    PrintStatus("_RewardedAdUnit is Null");
    return;
  }
  // Kept separately because the two formats can have different numbers of slots. With one rewarded
  // unit and three rewarded interstitial slots, index 2 may show an interstitial but must not
  // request a rewarded load.
  const bool slotInRange = index >= 0 && index < RewardedUnitCount();
  if (RewardedLoaded(index)) {
    // From here the manager holds both callbacks; this method does not call either of them itself
    // on this path.
    manager->ShowRewardedAd(index, std::move(reward), std::move(failure));
  } else if (RewardedInterstitialUnitCount() > 0 && RewardedInterstitialLoaded(index)) {
    // The preferred format was missing, so it is requested now for a later call while the rewarded
    // interstitial stands in. For index 1 with only the interstitial loaded, rewarded slot 1 is
    // requested and interstitial 1 is shown.
    if (slotInRange) manager->RequestAndLoadRewardedAd(index);
    manager->ShowRewardedInterstitalAd(index, std::move(reward), std::move(failure));
  } else {
    // The caller hears of the failure straight away and does not wait for the loads requested
    // below, which only serve later requests.
    failure();
    if (slotInRange) manager->RequestAndLoadRewardedAd(index);
    if (index >= 0 && index < RewardedInterstitialUnitCount()) manager->RequestAndLoadRewarded_InterstitalAd(index);
    return;
  }
  // Only behind an advert that is really up: one that could not show would
  // leave the black image over the game with nothing to take it away.
  if (_LoadingAdStuff.ShowBackground && fullScreenUp_) SetBlackBackground(true);
}

// Offers the rewarded interstitial format alone, with no fallback to the rewarded one. It leaves
// the loading options as the last request set them.
void AdsController::RewardedInterstitialStep(int index, AdCallback reward, AdCallback failure) {
  AdmobManager* manager = _admobManager.get();
  if (!manager) {
    PrintStatus("_admobManager is Null");
    return;
  }
  if (RewardedInterstitialLoaded(index)) {
    manager->ShowRewardedInterstitalAd(index, std::move(reward), std::move(failure));
    // fullScreenUp_ is set by HideActiveBanners_All, so it is true here only if a shown signal has
    // been handled and no closed signal has followed.
    if (_LoadingAdStuff.ShowBackground && fullScreenUp_) SetBlackBackground(true);
    return;
  }
  PrintStatus("_rewardedInterstitialAd[" + std::to_string(index) + "] is Null ");
  if (index >= 0 && index < RewardedInterstitialUnitCount()) manager->RequestAndLoadRewarded_InterstitalAd(index);
}

// Panels, hooks, options, log.

void AdsController::ShowAdisNotAvaible() {
  engine::GameObject* panel = adnotAvailable.get();
  // While the panel is visible, further requests are ignored, so the click sound is not repeated
  // and no second routine competes to hide the panel.
  if (panel && panel->activeInHierarchy()) return;
  if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(SoundManager::BackButtonClick);
  if (!panel) {
    PrintStatus("adnotAvailable is not set");
    return;
  }
  StartRoutine(AdNotAvailableRoutine());
}

engine::Routine AdsController::AdNotAvailableRoutine() {
  SetActive(adnotAvailable, true);
  co_await engine::WaitForSeconds(2.0);
  // The reference is read again after the wait, so a panel destroyed in those two seconds is
  // simply skipped.
  SetActive(adnotAvailable, false);
}

void AdsController::HideActiveBanners_All() {
  PrintStatus("HideActiveBanners_All CALLED");
  // Runs on the manager's full-screen shown signal. The black image goes up whatever
  // ShowBackground says, and comes down again in ShowActiveBanners_All.
  fullScreenUp_ = true;
  SetBlackBackground(true);
  if (AdmobManager* manager = _admobManager.get()) manager->HideActiveBanners();
}

void AdsController::ShowActiveBanners_All() {
  PrintStatus("ShowActiveBanners_All CALLED");
  // The flag, image and banners are restored before the continuations run, because a continuation
  // may ask for another advert, and its shown state must not be undone by this cleanup.
  fullScreenUp_ = false;
  SetBlackBackground(false);
  if (AdmobManager* manager = _admobManager.get()) manager->ShowActiveBanners();
  // A full-screen advert has ended: any interstitial close continuation
  // still waiting on it runs now, even if the slot was overwritten meanwhile.
  ReleaseCloseCallbacks(closeAwaitingAdvert_);
}

void AdsController::ReleaseCloseCallbacks(std::vector<AdCallback>& callbacks) {
  std::vector<AdCallback> pending;
  // The list is emptied before any callback runs. A callback may start a new request that adds to
  // the same list; the loop walks its own copy, and the new entry waits for the next release.
  pending.swap(callbacks);
  for (const AdCallback& callback : pending) callback();
}

void AdsController::SetBlackBackground(bool active) {
  SetActive(_LoadingAdStuff.BlackBackgroundImageForBanners, active);
}

void AdsController::SetDefaultLoadingValues() {
  SetLoadingValues(ShowLoadingBar_Defualt, ShowWhenLoaded_Defualt, ShowBackground_Defualt, PauseTimeScale_Defualt);
}

void AdsController::SetLoadingValues(bool showloadingbar, bool showwhenloaded, bool showbackground,
                                     bool pausetimescale) {
  _LoadingAdStuff.ShowLoadingBar = showloadingbar;
  _LoadingAdStuff.ShowWhenLoaded = showwhenloaded;
  _LoadingAdStuff.ShowBackground = showbackground;
  _LoadingAdStuff.PauseTimeScale = pausetimescale;
}

void AdsController::PrintStatus(const std::string& _string, bool errorLog) const {
  (void)errorLog;
  if (DebugMode) engine::Log::Debug("###AdsController### " + _string);
}

// Slot state.

bool AdsController::InterstitialLoaded(int index) const {
  // Loaded means the manager holds an advert object in that slot; the configured unit list plays
  // no part in this test.
  const AdmobManager* manager = _admobManager.get();
  return manager && SlotHolds(manager->_interstitialAd, index);
}

bool AdsController::RewardedLoaded(int index) const {
  const AdmobManager* manager = _admobManager.get();
  return manager && SlotHolds(manager->_rewardedAd, index);
}

bool AdsController::RewardedInterstitialLoaded(int index) const {
  const AdmobManager* manager = _admobManager.get();
  return manager && SlotHolds(manager->_rewardedInterstitialAd, index);
}

int AdsController::BannerUnitCount() const {
  // Zero without a manager, so a test of the form index < count fails for every non-negative index
  // and callers need no special case.
  const AdmobManager* manager = _admobManager.get();
  return manager ? static_cast<int>(manager->_BannerAdUnit.size()) : 0;
}

int AdsController::RewardedUnitCount() const {
  const AdmobManager* manager = _admobManager.get();
  return manager ? static_cast<int>(manager->_RewardedAdUnit.size()) : 0;
}

int AdsController::RewardedInterstitialUnitCount() const {
  const AdmobManager* manager = _admobManager.get();
  return manager ? static_cast<int>(manager->_RewardedInterstitalAdUnit.size()) : 0;
}

// Hand tests.

AdCallback AdsController::TestReward() {
  return AdCallback(this, [this] { PrintStatus("Test reward granted"); });
}

// The hand tests use the same entry points as the game, with a reward that only writes a log line,
// which appears only when DebugMode is on.
void AdsController::Test_ShowReward_Admob() { ShowRewardedAd_Admob(0, TestReward()); }
void AdsController::Test_ShowRewardLoading_Admob() { ShowRewardedAd_Loading_Admob(0, TestReward()); }
void AdsController::Test_ShowRewardInter_Admob() { ShowRewardedInterstitialAd_Admob(0, TestReward()); }
void AdsController::Test_ShowRewardInterLoading_Admob() { ShowRewardedInterstitialAd_Loading_Admob(0, TestReward()); }
void AdsController::Test_ShowReward_All(int index) { ShowRewardedAd_All(index, TestReward()); }
void AdsController::Test_ShowRewardedAd_Loading_All(int index) { ShowRewardedAd_Loading_All(index, TestReward()); }
void AdsController::Test_ShowReward_Max() { ShowRewardedAd_Max(0, TestReward()); }
void AdsController::Test_ShowRewardedAd_Loading_Max() { ShowRewardedAd_Loading_Max(0, TestReward()); }

void AdsController::scenechange() {
  // Loads the scene at index 1, or does nothing when no engine is current.
  if (engine::Engine* e = engine::Engine::Current()) e->scenes.LoadScene(1);
}

}  // namespace game
