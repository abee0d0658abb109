// App-open adverts of AdmobManager: the only adverts the manager shows on its
// own, at start and when the game returns to the foreground. A loaded one may
// be shown for TIMEOUT; show attempts are at least _appOpenDebounceTime apart;
// none loads or shows while another full-screen advert is up (CanShowAppOpen).

#include "ads/admob_manager.h"

#include "ads/admob_manager_slots.h"
#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/services/ad_app_open.h"
#include "platform/services/ad_network.h"
#include "state/firebase_remote_config_handler.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

using admob_slots::DestroyHeld;

namespace {

const char* AppStateText(engine::AdAppState state) {
  return state == engine::AdAppState::Background ? "Background" : "Foreground";
}

}  // namespace

// Each refusal below leaves the slot as it was. isLoadingAppopenAd means more than its name says:
// it goes up here, a failed load takes it down, but a successful one leaves it up. It therefore
// reads "a load is running or an unshown advert is held", and a second call for such a slot stops
// at that check.
void AdmobManager::LoadAppOpenAd(int index) {
  PrintStatus("LoadAppOpenAd Called");
  if (!SlotInRange(index, _appOpenAd.size(), "LoadAppOpenAd")) return;
  const std::string i = std::to_string(index);
  if (_AppOpenAdId[index].empty()) {
    PrintStatus("ADMOB _AppOpenAdId " + i + " is Empty, Returning");
    return;
  }
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  // CanShowAppOpen also blocks loading, so whoever ends a full-screen advert must set it back to
  // true before asking for the next load, as OnAppOpenEnded does.
  if (!CanShowAppOpen) {
    PrintStatus("CanShowAppOpen =false");
    return;
  }
  if (isLoadingAppopenAd[index]) {
    PrintStatus("isLoadingAppopenAd = true");
    return;
  }
  engine::AdNetwork* network = Network();
  if (!network) return;
  if (!ConsentAllowsAdRequests()) {
    PrintStatus("Consent does not allow ad requests yet, so app open " + i + " is not loaded");
    return;
  }
  isLoadingAppopenAd[index] = true;
  if (_appOpenAd[index]) {
    PrintStatus("_appOpenAd is Not Null and you are Loading again, Destroying");
    DestroyHeld(_appOpenAd[index]);
  }
  // The number ties the completion to this request. If the slot stands at 3, this load carries 4;
  // a DestroyAppOpenAd before the answer makes it 5, and OnAppOpenLoaded then drops advert 4 on
  // arrival.
  const std::uint64_t load = ++appOpenLoads_[index];
  engine::AdAppOpen::Load(*network, _AppOpenAdId[index], engine::AdRequest{},
                          [self = engine::Ref<AdmobManager>(this), index, load](std::shared_ptr<engine::AdAppOpen> ad,
                                                                              const engine::AdError* error) {
                            // Once the manager is gone no slot can take the advert, so the
                            // callback destroys it itself.
                            if (self)
                              self->OnAppOpenLoaded(index, load, std::move(ad), error);
                            else if (ad)
                              ad->Destroy();
                          });
}

void AdmobManager::OnAppOpenLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdAppOpen> ad,
                                   const engine::AdError* error) {
  // A stale completion destroys its own advert and leaves the busy flag alone, because that flag
  // now belongs to the newer load or to an emptied slot.
  if (static_cast<std::size_t>(index) >= appOpenLoads_.size() || appOpenLoads_[index] != load) {
    if (ad) ad->Destroy();
    return;
  }
  if (error) {
    isLoadingAppopenAd[index] = false;
    PrintStatus("App open ad failed to load an ad with error : " + error->ToString());
    LogLoadError(*error);
    return;
  }
  if (!ad) {
    isLoadingAppopenAd[index] = false;
    PrintStatus("Unexpected error: App open ad load event fired with  null ad and null error.");
    return;
  }
  _appOpenAd[index] = ad;
  // With the default TIMEOUT of 4 * 60 * 60 = 14400 seconds, an advert that arrives at second 100
  // may be shown up to second 14500. The latest successful load sets this time.
  _expireTime = Now() + TIMEOUT;
  PrintStatus("App open ad loaded ");

  const engine::Ref<AdmobManager> self(this);
  // The handlers are stored in the advert itself, so a shared pointer captured there would keep
  // the advert alive for good. The weak pointer avoids that, and comparing it with the slot
  // filters out events of an advert that has been replaced or destroyed.
  const std::weak_ptr<engine::AdAppOpen> weak = ad;
  auto current = [self, index, weak]() -> AdmobManager* {
    AdmobManager* m = self.get();
    if (!m || static_cast<std::size_t>(index) >= m->_appOpenAd.size()) return nullptr;
    const std::shared_ptr<engine::AdAppOpen> held = weak.lock();
    return held && m->_appOpenAd[index] == held ? m : nullptr;
  };
  ad->OnAdFullScreenContentOpened.Add([current] {
    if (AdmobManager* m = current()) m->PrintStatus("App open ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([current, index] {
    if (AdmobManager* m = current()) m->OnAppOpenEnded(index, true);
  });
  ad->OnAdFullScreenContentFailed.Add([current, index](const engine::AdError& e) {
    AdmobManager* m = current();
    if (!m) return;
    m->PrintStatus("App open ad failed to open full screen content with error : " + e.ToString());
    m->OnAppOpenEnded(index, false);
  });
  // This handler checks the manager but not the slot, so a payment reported late still counts
  // after the advert has left its slot.
  ad->OnAdPaid.Add([self, index](const engine::AdValue& value) {
    if (self) self->ReportPaidEvent(&value, self->_AppOpenAdId[index], "Appopen Ad");
  });
}

// Closed: a new app-open load (which drops the closed advert). Failed to
// open: the slot is emptied and stays so until the next show attempt.
void AdmobManager::OnAppOpenEnded(int index, bool closed) {
  PrintStatus(closed ? "App open ad full screen content closed." : "App open ad failed to open.");
  // The copy keeps the advert object alive while its own event is being handled, and lets the last
  // line tell whether the slot still holds it.
  const std::shared_ptr<engine::AdAppOpen> ended = _appOpenAd[index];
  // All three flags are reset before the reload and the signal: LoadAppOpenAd refuses while the
  // slot is busy or CanShowAppOpen is false, and listeners of FullScreenAd_Closed should find the
  // advert already over.
  isLoadingAppopenAd[index] = false;
  isShowingAppopen = false;
  CanShowAppOpen = true;
  if (closed) LoadAppOpenAd(index);
  FullScreenAd_Closed.Invoke();
  // After a close the reload has normally emptied the slot, so nothing matches here. If the reload
  // was refused, for example for lack of consent, or the advert failed to open, the old advert is
  // still held and is destroyed now.
  if (_appOpenAd[index] == ended) DestroyHeld(_appOpenAd[index]);
}

void AdmobManager::ShowAppOpenAdIfAvailable(int index) {
  FirebaseRemoteConfigHandler* handler = RemoteSettings();
  // Only the exact text "False" switches app-open adverts off; without a handler, or with another
  // value, the attempt goes on.
  if (handler && handler->GetRemoteDataValueByString("AppOpen") == "False") return;
  if (_AppOpenAdUnit.empty()) {
    PrintStatus("ADMOB _AppOpenAdUnit is Empty, Returning");
    return;
  }
  if (!SlotInRange(index, _appOpenAd.size(), "ShowAppOpenAdIfAvailable")) return;
  if (_AppOpenAdId[index].empty()) {
    PrintStatus("ADMOB _AppOpenAdId at index " + std::to_string(index) + " is Empty, Returning");
    return;
  }
  const double now = Now();
  if (now - _lastAppOpenAdShownTime < _appOpenDebounceTime) {
    PrintStatus("AppOpenAd call debounced");
    return;
  }
  // The time is stamped before the remaining checks, so an attempt they refuse counts too. With a
  // debounce of 2 seconds, an attempt at 10.0 blocks one at 11.5, while one at 12.0 passes; the
  // blocked attempt does not move the stamp.
  _lastAppOpenAdShownTime = now;
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!CanShowAppOpen) {
    PrintStatus("CanShowAppOpen = false so returning");
    return;
  }
  // _expireTime starts at 0, so before the first successful load this branch is taken and simply
  // asks for a load. If one is already running the slot is empty, its number stays valid, and
  // LoadAppOpenAd refuses to start another.
  if (now > _expireTime) {
    // An expired advert leaves the slot empty and free to load at once.
    if (_appOpenAd[index]) {
      ++appOpenLoads_[index];
      isLoadingAppopenAd[index] = false;
      DestroyHeld(_appOpenAd[index]);
    }
    LoadAppOpenAd(index);
    PrintStatus("DateTime.Now > _expireTime ");
    return;
  }
  const std::shared_ptr<engine::AdAppOpen> ad = _appOpenAd[index];
  if (ad && ad->CanShowAd()) {
    isLoadingAppopenAd[index] = false;
    // The flags change before the signals because HideActiveBanners reads isShowingAppopen to
    // choose its rule; a listener that calls it must already see the app-open advert as showing.
    isShowingAppopen = true;
    CanShowAppOpen = false;
    FullScreenAd_Shown.Invoke();
    if (AdsController* facade = AdsController::Instance.get()) facade->OnShowAppOpen.Invoke();
    ad->Show();
    PrintStatus("Showing AppOpen Ad.");
    return;
  }
  PrintStatus("Cant Showing AppOpen Ad.");
  LoadAppOpenAd(index);
}

void AdmobManager::DestroyAppOpenAd(int index) {
  PrintStatus("DestroyAppOpenAd CAlled.");
  if (!SlotInRange(index, _appOpenAd.size(), "DestroyAppOpenAd")) return;
  if (_AppOpenAdId[index].empty()) {
    PrintStatus("ADMOB _AppOpenAdId is Empty, Returning");
    return;
  }
  // The number goes up even when no advert is held, so a load still running is discarded when it
  // arrives. With the busy flag cleared, a new load can start at once.
  ++appOpenLoads_[index];
  isLoadingAppopenAd[index] = false;
  if (!_appOpenAd[index]) return;
  DestroyHeld(_appOpenAd[index]);
  PrintStatus("Destroying app open ad.");
}

void AdmobManager::OnAppStateChanged(engine::AdAppState state) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  // Returning to the foreground while an app-open advert is up must not start another attempt.
  // Other full-screen adverts are covered by CanShowAppOpen inside the call.
  if (state == engine::AdAppState::Foreground && !isShowingAppopen) ShowAppOpenAdIfAvailable(0);
  PrintStatus(std::string("App State changed to : ") + AppStateText(state));
}

// Looks once a second until slot 0 holds an advert, then makes a single decision about showing it.
engine::Routine AdmobManager::AppOpenAtStartup() {
  if (_AppOpenAdUnit.empty()) {
    PrintStatus("ADMOB _AppOpenAdUnit is Empty, Returning");
    co_return;
  }
  while (_appOpenAd.empty() || !_appOpenAd[0]) co_await engine::WaitForSeconds(1.0);
  const engine::Engine* e = engine::Engine::Current();
  const engine::Scene* active = e ? e->scenes.GetActiveScene() : nullptr;
  // The advert may arrive long after start, so it is shown only if the first scene of the build is
  // still active. Otherwise it stays in the slot for a later attempt, and the start-up permission
  // is used up either way.
  if (CanShowAppOpenAtStartup && active && active->buildIndex() == 0) ShowAppOpenAdIfAvailable(0);
  CanShowAppOpenAtStartup = false;
}

}  // namespace game
