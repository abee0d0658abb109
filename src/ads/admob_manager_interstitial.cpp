// Interstitials of AdmobManager: loading each slot, showing it (also with a
// close callback for the cases where nothing is shown), what its events do,
// and the first loads of every full-screen format after the SDK start.
//
// A slot is empty, loading (busy set), loaded (busy set, advert held),
// showing, then loading again once the advert closes or fails to open. Each
// load takes a number; a completion whose number is no longer the slot's
// (the slot was destroyed meanwhile) is dropped and its advert destroyed.

#include "ads/admob_manager.h"

#include "ads/admob_manager_slots.h"
#include "ads/ads_controller.h"
#include "platform/core/routine.h"
#include "platform/services/ad_interstitial.h"
#include "platform/services/ad_network.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

using admob_slots::DestroyHeld;
using admob_slots::WhileSlotHolds;

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!SlotInRange(index, _interstitialAd.size(), "RequestAndLoadInterstitialAd")) return;
  if (isLoadingInterstitialAd[index]) {
    PrintStatus("_Already Loading Interstitial");
    return;
  }
  engine::AdNetwork* network = Network();
  if (!network) return;
  if (!ConsentAllowsAdRequests()) {
    PrintStatus("Consent does not allow ad requests yet, so interstitial " + std::to_string(index) + " is not loaded");
    return;
  }
  isLoadingInterstitialAd[index] = true;
  DestroyHeld(_interstitialAd[index]);
  const std::uint64_t load = ++interstitialLoads_[index];
  engine::AdInterstitial::Load(
      *network, InterstitialAdId[index], engine::AdRequest{},
      [self = engine::Ref<AdmobManager>(this), index, load](std::shared_ptr<engine::AdInterstitial> ad,
                                                          const engine::AdError* error) {
        if (self)
          self->OnInterstitialLoaded(index, load, std::move(ad), error);
        else if (ad)
          ad->Destroy();
      });
}

void AdmobManager::OnInterstitialLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdInterstitial> ad,
                                        const engine::AdError* error) {
  if (static_cast<std::size_t>(index) >= interstitialLoads_.size() || interstitialLoads_[index] != load) {
    if (ad) ad->Destroy();
    return;
  }
  const std::string i = std::to_string(index);
  if (error) {
    isLoadingInterstitialAd[index] = false;
    PrintStatus("Interstitial ad " + i + " failed to load an ad with error : " + error->ToString());
    LogLoadError(*error);
    return;
  }
  if (!ad) {
    isLoadingInterstitialAd[index] = false;
    PrintStatus("Unexpected error: Interstitial ad  " + i + " load event fired with null ad and null error.");
    return;
  }
  _interstitialAd[index] = ad;
  PrintStatus("Interstitial ad " + i + " loaded");

  const auto current = WhileSlotHolds(this, &AdmobManager::_interstitialAd, index, ad);
  ad->OnAdFullScreenContentOpened.Add([current] {
    if (AdmobManager* m = current()) m->PrintStatus("Interstitial ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([current, index] {
    if (AdmobManager* m = current()) m->OnInterstitialEnded(index, true);
  });
  ad->OnAdFullScreenContentFailed.Add([current, index](const engine::AdError& e) {
    AdmobManager* m = current();
    if (!m) return;
    m->PrintStatus("Interstitial ad failed to open full screen content with error : " + e.ToString());
    m->OnInterstitialEnded(index, false);
  });
  ad->OnAdPaid.Add([self = engine::Ref<AdmobManager>(this), index](const engine::AdValue& value) {
    if (self) self->ReportPaidEvent(&value, self->InterstitialAdId[index], "Interstitial Ad");
  });
}

void AdmobManager::ShowInterstitialAd(int index) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!SlotInRange(index, _interstitialAd.size(), "ShowInterstitialAd")) return;
  const std::shared_ptr<engine::AdInterstitial> ad = _interstitialAd[index];
  if (!ad || !ad->CanShowAd()) {
    RequestAndLoadInterstitialAd(index);
    PrintStatus("Interstitial ad at index " + std::to_string(index) + " is not ready yet so Loading it");
    return;
  }
  CanShowAppOpen = false;
  FullScreenAd_Shown.Invoke();
  ad->Show();
  if (AdsController* facade = AdsController::Instance.get()) facade->OnShowInterstitialAd.Invoke();
  PrintStatus("Showing Interstitial Ad index " + std::to_string(index));
}

void AdmobManager::ShowInterstitialAd_Kestle(int index, AdCallback OnInterClose) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    if (OnInterClose) OnInterClose();
    return;
  }
  if (!SlotInRange(index, _interstitialAd.size(), "ShowInterstitialAd_Kestle")) {
    if (OnInterClose) OnInterClose();
    return;
  }
  const std::shared_ptr<engine::AdInterstitial> ad = _interstitialAd[index];
  if (!ad || !ad->CanShowAd()) {
    RequestAndLoadInterstitialAd(index);
    if (OnInterClose) OnInterClose();
    PrintStatus("Interstitial ad at index " + std::to_string(index) + " is not ready yet so Loading it");
    return;
  }
  // Shown: the facade's OnInterstitialClosed runs when the advert ends.
  CanShowAppOpen = false;
  FullScreenAd_Shown.Invoke();
  ad->Show();
  if (AdsController* facade = AdsController::Instance.get()) facade->OnShowInterstitialAd.Invoke();
  PrintStatus("Showing Interstitial Ad index " + std::to_string(index));
}

// Closed or failed to open: the slot loads again. The ended advert is
// destroyed here, so the slot is empty even when the new load is refused.
void AdmobManager::OnInterstitialEnded(int index, bool closed) {
  PrintStatus(closed ? "Interstitial ad full screen content closed." : "Interstitial ad failed to open.");
  isLoadingInterstitialAd[index] = false;
  CanShowAppOpen = true;
  DestroyHeld(_interstitialAd[index]);
  RequestAndLoadInterstitialAd(index);
  FullScreenAd_Closed.Invoke();
  if (AdsController* facade = AdsController::Instance.get(); facade && facade->OnInterstitialClosed)
    facade->OnInterstitialClosed();
  if (closed) StartRoutine(CoolDown());
}

// A destroyed slot is empty and free to load again: its busy flag clears and
// a load still under way no longer fills it.
void AdmobManager::DestroyInterstitialAd(int index) {
  if (!SlotInRange(index, _interstitialAd.size(), "DestroyInterstitialAd")) return;
  ++interstitialLoads_[index];
  isLoadingInterstitialAd[index] = false;
  DestroyHeld(_interstitialAd[index]);
}

engine::Routine AdmobManager::FirstLoad() {
  for (std::size_t i = 0; i < _interstitialAd.size(); ++i) {
    RequestAndLoadInterstitialAd(static_cast<int>(i));
    co_await engine::WaitForSecondsRealtime(2.0);
  }
  for (std::size_t i = 0; i < _rewardedAd.size(); ++i) {
    RequestAndLoadRewardedAd(static_cast<int>(i));
    co_await engine::WaitForSecondsRealtime(2.0);
  }
  for (std::size_t i = 0; i < _rewardedInterstitialAd.size(); ++i) {
    RequestAndLoadRewarded_InterstitalAd(static_cast<int>(i));
    co_await engine::WaitForSecondsRealtime(2.0);
  }
}

}  // namespace game
