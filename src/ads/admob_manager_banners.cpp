// Banners of AdmobManager: show, hide, load, destroy, and the rules that
// hide banners while a full-screen advert is up.

#include "ads/admob_manager.h"

#include "platform/services/ad_banner_view.h"
#include "platform/services/ad_network.h"
#include "state/remote_value_text.h"

#include <algorithm>
#include <memory>
#include <string>

namespace game {

namespace {

bool IsTopPosition(engine::AdPosition p) {
  return p == engine::AdPosition::Top || p == engine::AdPosition::TopLeft || p == engine::AdPosition::TopRight;
}

}  // namespace

void AdmobManager::Show_BannerAd(int index) {
  const std::string i = std::to_string(index);
  PrintStatus("Show_BannerAd [" + i + "] Called");
  if (lowRam) return;
  if (!SlotInRange(index, _bannerViews.size(), "Show_BannerAd")) return;
  if (_bannerShowing[index]) {
    PrintStatus("Already bannerShowing [" + i + "] because _bannerShowing[" + i + "]==true");
    return;
  }
  // The wish to be visible is recorded before anything is loaded. If the load is refused because
  // consent is pending, OnSdkStarted finds this flag on an empty slot and loads the banner then.
  _bannerShowing[index] = true;
  PrintStatus("_bannerLoaded[index] at index " + i + " is " + RemoteValueText::BoolText(_bannerLoaded[index]));
  if (_bannerViews[index]) {
    if (bannerLoadFailed_[index]) {
      // The last load brought nothing: showing that banner would show nothing.
      ReplaceBannerObject(index);
      PrintStatus("Banner failed to load earlier at index " + i + " so loading again to Show");
      return;
    }
    _bannerViews[index]->Show();
    PrintStatus("Banner showb at index " + i);
    return;
  }
  if (_bannerLoaded[index]) return;
  // The slot is empty here, so LoadAndShow_BannerAd skips Destroy_BannerAd and the flag set above
  // survives until OnBannerLoaded reads it.
  LoadAndShow_BannerAd(index);
  PrintStatus("Banner Not Loaded at index " + i + " so loading to Show");
}

void AdmobManager::LoadAndShow_BannerAd(int index) {
  PrintStatus("_Banner LoadAndShow called ");
  if (lowRam) {
    PrintStatus("LowRAM");
    return;
  }
  if (!SlotInRange(index, _bannerViews.size(), "LoadAndShow_BannerAd")) return;
  // Destroy_BannerAd also clears the slot's visibility flags; ReplaceBannerObject is the path that
  // keeps them.
  if (_bannerViews[index]) Destroy_BannerAd(index);
  CreateAndLoadBanner(index);
}

// Replaces the slot's banner object but keeps its flags. Creating a second
// object over the first would leave the first on screen with nothing able to
// hide it.
void AdmobManager::LoadAndShow_BannerAd_UPDATED(int index) {
  PrintStatus("_Banner LoadAndShow called ");
  if (lowRam) {
    PrintStatus("LowRAM");
    return;
  }
  if (!SlotInRange(index, _bannerViews.size(), "LoadAndShow_BannerAd_UPDATED")) return;
  ReplaceBannerObject(index);
}

// The caller must have checked the index. The visibility flags stay, so OnBannerLoaded treats the
// new banner as the old one was meant to be. If creation is refused, the slot is left empty and a
// later load can fill it.
void AdmobManager::ReplaceBannerObject(int index) {
  if (_bannerViews[index]) _bannerViews[index]->Destroy();
  _bannerViews[index] = nullptr;
  _bannerLoaded[index] = false;
  CreateAndLoadBanner(index);
}

void AdmobManager::CreateAndLoadBanner(int index) {
  engine::AdNetwork* network = Network();
  if (!network) return;
  // Callers check the index against the view list; this checks the two lists read below, which may
  // differ in length. With three units but two identifiers, index 2 is refused.
  if (!SlotInRange(index, std::min(_BannerAdUnit.size(), _BannerAdId.size()), "CreateAndLoadBanner")) return;
  if (!ConsentAllowsAdRequests()) {
    PrintStatus("Consent does not allow ad requests yet, so banner " + std::to_string(index) + " is not loaded");
    return;
  }
  _bannerAd& unit = _BannerAdUnit[index];
  const engine::AdSize size = WorkOutBannerSize(unit);
  std::shared_ptr<engine::AdBannerView> view = network->CreateBannerView(_BannerAdId[index], size, unit._AdPosition);
  if (!view) return;
  // The view goes into its slot before loading starts, because the handlers below ignore events
  // from a view the slot does not hold.
  _bannerViews[index] = view;
  bannerLoadFailed_[index] = false;

  const engine::Ref<AdmobManager> self(this);
  // The view stores these handlers, so capturing it by shared pointer would make it keep itself
  // alive.
  const std::weak_ptr<engine::AdBannerView> weak = view;
  // Events of a banner that is no longer the slot's are not the slot's news.
  auto current = [self, index, weak]() -> AdmobManager* {
    AdmobManager* m = self.get();
    if (!m || index >= static_cast<int>(m->_bannerViews.size())) return nullptr;
    const std::shared_ptr<engine::AdBannerView> v = weak.lock();
    return v && m->_bannerViews[index] == v ? m : nullptr;
  };
  view->OnBannerAdLoaded.Add([current, index] {
    if (AdmobManager* m = current()) m->OnBannerLoaded(index);
  });
  view->OnBannerAdLoadFailed.Add([current, index](const engine::AdError& error) {
    if (AdmobManager* m = current()) m->OnBannerLoadFailed(index, error);
  });
  view->OnAdPaid.Add([current, index](const engine::AdValue& value) {
    if (AdmobManager* m = current()) m->ReportPaidEvent(&value, m->_BannerAdId[index], "Banner");
  });
  // Loading comes last, once the handlers are attached, so neither outcome can be missed.
  view->LoadAd(engine::AdRequest{});
}

// The size is worked out anew for each banner created and also stored in the unit. The adaptive
// sizes need the network; without it the stored size is returned unchanged.
engine::AdSize AdmobManager::WorkOutBannerSize(_bannerAd& unit) {
  engine::AdNetwork* network = Network();
  switch (unit.adSize) {
    case BannerAdSize::MediumRectangle: unit._adsize = engine::AdSize::MediumRectangle(); break;
    case BannerAdSize::IABBanner: unit._adsize = engine::AdSize::IABBanner(); break;
    case BannerAdSize::Leaderboard: unit._adsize = engine::AdSize::Leaderboard(); break;
    case BannerAdSize::adaptiveSize:
      if (network) unit._adsize = network->AnchoredAdaptiveSize(engine::AdSize::FullWidth);
      break;
    case BannerAdSize::adaptiveCustomSize_500:
      if (network) unit._adsize = network->AnchoredAdaptiveSize(500);
      break;
    case BannerAdSize::Banner:
    case BannerAdSize::collapsible: unit._adsize = engine::AdSize::Banner(); break;
  }
  return unit._adsize;  // a value outside the enumeration keeps the stored size
}

void AdmobManager::OnBannerLoaded(int index) {
  _bannerLoaded[index] = true;
  bannerLoadFailed_[index] = false;
  // A banner can lose its visibility while loading. Say Show_BannerAd starts a load and a
  // full-screen advert then hides the slot: _bannerShowing is false when the load completes, so
  // the banner is hidden here, and ShowActiveBanners brings it back later.
  if (!_bannerShowing[index]) {
    _bannerViews[index]->Hide();
    PrintStatus("OnBannerAdLoaded Called Hide Because _bannerShowing[index] == false");
  }
  PrintStatus("OnBannerAdLoaded");
}

void AdmobManager::OnBannerLoadFailed(int index, const engine::AdError& error) {
  _bannerLoaded[index] = false;
  // The failed view stays in its slot, so this mark is what tells Show_BannerAd to replace it
  // instead of showing an empty banner.
  bannerLoadFailed_[index] = true;
  PrintStatus("_bannerViews " + std::to_string(index) + " Banner ad failed to load with error: " + error.ToString());
  LogLoadError(error);
}

// The game's hide is the last word: a slot hidden while a full-screen advert
// is up does not come back when that advert ends.
void AdmobManager::Hide_BannerAd(int index) {
  PrintStatus("Hide_BannerAd [" + std::to_string(index) + "] Called");
  if (!SlotInRange(index, _bannerViews.size(), "Hide_BannerAd")) return;
  // Clearing the flag also covers a banner still loading, since OnBannerLoaded hides it on
  // arrival.
  _bannerShowing[index] = false;
  _bannerShowingForAllADs[index] = false;
  if (_bannerViews[index]) {
    _bannerViews[index]->Hide();
    PrintStatus("Banner Hidden at index " + std::to_string(index));
  }
}

// Puts the slot back to its unused state and can be repeated on an empty slot. Late events of the
// destroyed view are ignored because the slot no longer holds it, and OnSdkStarted does not
// recreate the banner because it is no longer meant to be visible.
void AdmobManager::Destroy_BannerAd(int index) {
  PrintStatus("Destroy_BannerAd [" + std::to_string(index) + "] Called");
  if (!SlotInRange(index, _bannerViews.size(), "Destroy_BannerAd")) return;
  if (_bannerViews[index]) _bannerViews[index]->Destroy();
  _bannerViews[index] = nullptr;
  _bannerLoaded[index] = false;
  _bannerShowing[index] = false;
  _bannerShowingForAllADs[index] = false;
  bannerLoadFailed_[index] = false;
}

// ---- full-screen banner rules -------------------------------------------------

void AdmobManager::HideActiveBanners() {
  PrintStatus("HideActiveBanners Called");
  // The rule for all banners wins over the one for top banners, which applies only while an
  // app-open advert is showing. With both settings off, banners stay where they are.
  if (Advanced.HideAllBannersWhenFullScreenAdShown)
    HideBannersForFullScreen(false);
  else if (Advanced.OnlyHideTopBannersWhenAppOpenShown && isShowingAppopen)
    HideActiveBannersForAppOpen();
}

void AdmobManager::HideActiveBannersForAppOpen() {
  // When all banners are to be hidden, HideActiveBanners does that job. The setting for top
  // banners is not tested here, so a direct caller has to check it.
  if (Advanced.HideAllBannersWhenFullScreenAdShown) return;
  HideBannersForFullScreen(true);
}

// Moves each affected slot from "showing" to "hidden for a full-screen advert". A second call
// finds _bannerShowing false and skips the slot, so the mark survives until ShowActiveBanners.
void AdmobManager::HideBannersForFullScreen(bool onlyTop) {
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (!_bannerViews[i] || !_bannerShowing[i]) continue;
    // A slot without a configured unit has no known position and is not counted as a top banner.
    if (onlyTop && (i >= _BannerAdUnit.size() || !IsTopPosition(_BannerAdUnit[i]._AdPosition))) continue;
    _bannerViews[i]->Hide();
    _bannerShowing[i] = false;
    _bannerShowingForAllADs[i] = true;
  }
}

void AdmobManager::ShowActiveBanners() {
  PrintStatus("ShowActiveBanners Called");
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    // Only marked slots return. If slot 0 was visible and slot 1 already hidden by the game,
    // hiding marks slot 0 alone, and slot 1 stays hidden here.
    if (!_bannerViews[i] || !_bannerShowingForAllADs[i]) continue;
    _bannerViews[i]->Show();
    _bannerShowing[i] = true;
    _bannerShowingForAllADs[i] = false;
  }
}

}  // namespace game
