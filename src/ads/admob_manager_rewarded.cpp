// Rewarded and rewarded-interstitial adverts of AdmobManager. The reward
// runs when the viewer earns it; a show that cannot happen runs the failure
// callback at once. An advert that closes early or fails to open ends with
// neither. Slots follow the same states as the interstitial's.

#include "ads/admob_manager.h"

#include "ads/admob_manager_slots.h"
#include "ads/ads_controller.h"
#include "platform/core/routine.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_rewarded.h"
#include "platform/services/ad_rewarded_interstitial.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

using admob_slots::DestroyHeld;
using admob_slots::RewardCallback;
using admob_slots::WhileSlotHolds;

// Starts a load only when the slot is free. FirstLoad, a show that finds nothing ready and
// OnRewardedEnded all come through here, so the refusals below hold for each of them.
void AdmobManager::RequestAndLoadRewardedAd(int index) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!SlotInRange(index, _rewardedAd.size(), "RequestAndLoadRewardedAd")) return;
  // The flag stays set after a successful load too, so a slot that already holds an advert is
  // turned away here as well. It clears when a load fails, when the advert ends or when the slot
  // is destroyed.
  if (isLoadingRewardedAd[index]) {
    PrintStatus("_RewardedAdUnit Already Loading");
    return;
  }
  engine::AdNetwork* network = Network();
  if (!network) return;
  if (!ConsentAllowsAdRequests()) {
    PrintStatus("Consent does not allow ad requests yet, so rewarded " + std::to_string(index) + " is not loaded");
    return;
  }
  // Set only once every refusal is past. Set earlier, a request stopped by missing consent would
  // leave the slot marked busy with no completion coming to free it.
  isLoadingRewardedAd[index] = true;
  DestroyHeld(_rewardedAd[index]);
  // The completion carries this number back. If load 4 is under way and DestroyRewardedAd raises
  // the counter to 5, the result of load 4 no longer matches and cannot fill the slot.
  const std::uint64_t load = ++rewardedLoads_[index];
  engine::AdRewarded::Load(*network, RewardedAdId[index], engine::AdRequest{},
                           [self = engine::Ref<AdmobManager>(this), index, load](
                               std::shared_ptr<engine::AdRewarded> ad, const engine::AdError* error) {
                             // An advert that arrives after the manager is gone has no slot to go
                             // to, so it is destroyed on the spot.
                             if (self)
                               self->OnRewardedLoaded(index, load, std::move(ad), error);
                             else if (ad)
                               ad->Destroy();
                           });
}

// Ends a load in one of three ways: a stale result is dropped, a failed one frees the slot, and a
// good one fills the slot and gets its event handlers.
void AdmobManager::OnRewardedLoaded(int index, std::uint64_t load, std::shared_ptr<engine::AdRewarded> ad,
                                    const engine::AdError* error) {
  // The busy flag is left alone here, because it may by now belong to a newer load of the same
  // slot. The range test comes first so that the counter is not read past its end.
  if (static_cast<std::size_t>(index) >= rewardedLoads_.size() || rewardedLoads_[index] != load) {
    if (ad) ad->Destroy();
    return;
  }
  if (error) {
    // Only frees the slot. No retry starts here; the next show or load request does that.
    isLoadingRewardedAd[index] = false;
    PrintStatus("Rewarded ad failed to load an ad with error : " + error->ToString());
    LogLoadError(*error);
    return;
  }
  if (!ad) {
    isLoadingRewardedAd[index] = false;
    PrintStatus("Unexpected error: Rewarded load event fired with null ad and null error.");
    return;
  }
  _rewardedAd[index] = ad;
  PrintStatus("Rewarded ad " + std::to_string(index) + " loaded");

  // The handlers are stored inside the advert, so they hold it weakly through this check; a shared
  // pointer would make the advert keep itself alive. Once the slot is emptied or refilled, late
  // events of the old advert do nothing.
  const auto current = WhileSlotHolds(this, &AdmobManager::_rewardedAd, index, ad);
  ad->OnAdFullScreenContentOpened.Add([current] {
    if (AdmobManager* m = current()) m->PrintStatus("Rewarded ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([current, index] {
    if (AdmobManager* m = current()) m->OnRewardedEnded(index, true);
  });
  ad->OnAdFullScreenContentFailed.Add([current, index](const engine::AdError& e) {
    AdmobManager* m = current();
    if (!m) return;
    m->PrintStatus("Rewarded ad failed to open full screen content with error : " + e.ToString());
    m->OnRewardedEnded(index, false);
  });
  // Tests only the manager, not the slot, so a payment is still reported when the slot has already
  // moved on to another advert.
  ad->OnAdPaid.Add([self = engine::Ref<AdmobManager>(this), index](const engine::AdValue& value) {
    if (self) self->ReportPaidEvent(&value, self->RewardedAdId[index], "Rewarded Ad");
  });
}

void AdmobManager::ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!SlotInRange(index, _rewardedAd.size(), "ShowRewardedAd")) {
    if (_failed) _failed();
    return;
  }
  // This copy keeps the advert alive through Show, even if an event empties the slot meanwhile.
  const std::shared_ptr<engine::AdRewarded> ad = _rewardedAd[index];
  if (!ad || !ad->CanShowAd()) {
    if (_failed) _failed();
    RequestAndLoadRewardedAd(index);
    PrintStatus("Rewarded ad at index " + std::to_string(index) + " is not ready yet so Loading it");
    return;
  }
  // Cleared before Show, and OnRewardedEnded sets it back. In the other order, an advert that
  // failed within Show would have its reset overwritten and app-open adverts would stay blocked.
  CanShowAppOpen = false;
  FullScreenAd_Shown.Invoke();
  ad->Show(RewardCallback(this, std::move(_reward)));
  if (AdsController* facade = AdsController::Instance.get()) facade->OnShowRewardedAd.Invoke();
  PrintStatus("Showing Rewarded Ad index " + std::to_string(index));
}

// Frees the slot and loads the next advert. The flag has to clear before the request, which would
// otherwise return as already loading. The old advert is destroyed first because a refused request
// returns before its own DestroyHeld.
void AdmobManager::OnRewardedEnded(int index, bool closed) {
  PrintStatus(closed ? "Rewarded ad full screen content closed." : "Rewarded ad failed to open.");
  isLoadingRewardedAd[index] = false;
  CanShowAppOpen = true;
  DestroyHeld(_rewardedAd[index]);
  RequestAndLoadRewardedAd(index);
  FullScreenAd_Closed.Invoke();
  // Rewarded adverts share the interstitial cool-down: with CoolDownTime at 30, one closed at
  // second 100 holds interstitials back until second 130. One that failed to open starts no wait.
  if (closed) StartRoutine(CoolDown());
}

// Raising the number cuts off a load still under way, and clearing the flag lets a new one start
// at once without waiting for the old result.
void AdmobManager::DestroyRewardedAd(int index) {
  if (!SlotInRange(index, _rewardedAd.size(), "DestroyRewardedAd")) return;
  ++rewardedLoads_[index];
  isLoadingRewardedAd[index] = false;
  DestroyHeld(_rewardedAd[index]);
}

// Follows the same steps as RequestAndLoadRewardedAd, with its own flags, counters and slots, so
// the two formats can load side by side.
void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (!SlotInRange(index, _rewardedInterstitialAd.size(), "RequestAndLoadRewarded_InterstitalAd")) return;
  if (isLoadingRewardedInterstitialAd[index]) {
    PrintStatus("_RewardedInterstitalAdUnit is loading");
    return;
  }
  engine::AdNetwork* network = Network();
  if (!network) return;
  if (!ConsentAllowsAdRequests()) {
    PrintStatus("Consent does not allow ad requests yet, so rewarded interstitial " + std::to_string(index) +
                " is not loaded");
    return;
  }
  isLoadingRewardedInterstitialAd[index] = true;
  DestroyHeld(_rewardedInterstitialAd[index]);
  // Taken right before the load starts, so the newest request for this slot is the one whose
  // result counts.
  const std::uint64_t load = ++rewardedInterstitialLoads_[index];
  engine::AdRewardedInterstitial::Load(*network, RewardedInterstitialAdId[index], engine::AdRequest{},
                                       [self = engine::Ref<AdmobManager>(this), index, load](
                                           std::shared_ptr<engine::AdRewardedInterstitial> ad,
                                           const engine::AdError* error) {
                                         if (self)
                                           self->OnRewardedInterstitialLoaded(index, load, std::move(ad), error);
                                         else if (ad)
                                           ad->Destroy();
                                       });
}

void AdmobManager::OnRewardedInterstitialLoaded(int index, std::uint64_t load,
                                                std::shared_ptr<engine::AdRewardedInterstitial> ad,
                                                const engine::AdError* error) {
  // A result from before a destroy or a newer load ends here, without touching the flag or the
  // advert the slot may hold now.
  if (static_cast<std::size_t>(index) >= rewardedInterstitialLoads_.size() ||
      rewardedInterstitialLoads_[index] != load) {
    if (ad) ad->Destroy();
    return;
  }
  if (error) {
    isLoadingRewardedInterstitialAd[index] = false;
    PrintStatus("RewardedInterstital ad failed to load with error: " + error->message);
    LogLoadError(*error);
    return;
  }
  if (!ad) {
    isLoadingRewardedInterstitialAd[index] = false;
    PrintStatus("RewardedInterstital ad failed to load.");
    return;
  }
  // The busy flag stays set while the advert is held, which keeps further requests from replacing
  // it before it is shown.
  _rewardedInterstitialAd[index] = ad;
  PrintStatus("Rewarded interstitial ad " + std::to_string(index) + " loaded");

  // Ties the opened, closed and failed handlers to this very advert. After
  // DestroyRewarded_InterstitalAd its closed event starts neither a reload nor a cool-down.
  const auto current = WhileSlotHolds(this, &AdmobManager::_rewardedInterstitialAd, index, ad);
  ad->OnAdFullScreenContentOpened.Add([current] {
    if (AdmobManager* m = current()) m->PrintStatus("Rewarded interstitial ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Add([current, index] {
    if (AdmobManager* m = current()) m->OnRewardedInterstitialEnded(index, true);
  });
  ad->OnAdFullScreenContentFailed.Add([current, index](const engine::AdError& e) {
    AdmobManager* m = current();
    if (!m) return;
    m->PrintStatus("Rewarded interstitial ad failed to open full screen content with error : " + e.ToString());
    m->OnRewardedInterstitialEnded(index, false);
  });
  // Looks the identifier up when the payment arrives, so the report carries whatever
  // RewardedInterstitialAdId holds at that moment.
  ad->OnAdPaid.Add([self = engine::Ref<AdmobManager>(this), index](const engine::AdValue& value) {
    if (self) self->ReportPaidEvent(&value, self->RewardedInterstitialAdId[index], "RewardedInterstitial Ad");
  });
}

void AdmobManager::ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) {
  if (lowRam) {
    PrintStatus("LowRAM so returning without destroy banner");
    return;
  }
  if (_RewardedInterstitalAdUnit.empty()) {
    PrintStatus("_RewardedInterstitalAdUnit is Null");
    return;
  }
  if (!SlotInRange(index, _rewardedInterstitialAd.size(), "ShowRewardedInterstitalAd")) {
    if (_failed) _failed();
    return;
  }
  // Held locally so that the advert outlives a change of the slot during the calls below.
  const std::shared_ptr<engine::AdRewardedInterstitial> ad = _rewardedInterstitialAd[index];
  if (!ad || !ad->CanShowAd()) {
    if (_failed) _failed();
    RequestAndLoadRewarded_InterstitalAd(index);
    PrintStatus("Rewarded Interstitial ad at index" + std::to_string(index) + " is not ready yet so Loading it");
    return;
  }
  // Blocks app-open adverts until OnRewardedInterstitialEnded, which runs for a close and for a
  // failure to open alike.
  CanShowAppOpen = false;
  FullScreenAd_Shown.Invoke();
  // Listeners of the facade hear of this format before Show; ShowRewardedAd tells them after it.
  if (AdsController* facade = AdsController::Instance.get()) facade->OnShowRewardedInterstitialAd.Invoke();
  ad->Show(RewardCallback(this, std::move(_reward)));
  PrintStatus("Showing Rewarded Interstitial Ad index " + std::to_string(index));
}

// The same order matters as in OnRewardedEnded: flag, then old advert, then new request.
// FullScreenAd_Closed also runs after a failure to open, which balances the FullScreenAd_Shown
// sent before Show.
void AdmobManager::OnRewardedInterstitialEnded(int index, bool closed) {
  PrintStatus(closed ? "Rewarded interstitial ad full screen content closed."
                     : "Rewarded interstitial ad failed to open.");
  isLoadingRewardedInterstitialAd[index] = false;
  CanShowAppOpen = true;
  DestroyHeld(_rewardedInterstitialAd[index]);
  RequestAndLoadRewarded_InterstitalAd(index);
  FullScreenAd_Closed.Invoke();
  if (closed) StartRoutine(CoolDown());
}

void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
  if (!SlotInRange(index, _rewardedInterstitialAd.size(), "DestroyRewarded_InterstitalAd")) return;
  ++rewardedInterstitialLoads_[index];
  isLoadingRewardedInterstitialAd[index] = false;
  // The number and flag are already reset, so a load under way is cancelled even for an empty
  // slot; only the status line is left out.
  if (!_rewardedInterstitialAd[index]) return;
  DestroyHeld(_rewardedInterstitialAd[index]);
  PrintStatus("Destroying rewardedInterstitial Ad at " + std::to_string(index));
}

}  // namespace game
