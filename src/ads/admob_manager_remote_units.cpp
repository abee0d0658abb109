// Remote ad unit keys of AdmobManager. The default identifiers are
// registered under "Admob_<Format>_ANDROID_<i>" (app open without the last
// underscore); the identifiers are applied from "Admob_<Format>_<i>_ANDROID".
// Every walk goes banner, interstitial, rewarded, rewarded interstitial, app
// open, and slot by slot.

#include "ads/admob_manager.h"

#include "platform/core/log.h"
#include "state/firebase_remote_config_handler.h"
#include "state/remote_value_text.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

std::string Trim(const std::string& text) { return RemoteValueText::Trim(text); }

// The unit texts and slot identifiers of one advert format.
struct FormatUnits {
  const char* keyName;
  bool underscoreBeforeIndex;  // in the registered default keys; app open has none
  std::vector<std::string*> android;
  std::vector<const std::string*> ios;
  std::vector<std::string>* ids;
};

FormatUnits Units(const char* keyName, bool underscore, std::vector<FullScreenAdUnit>& units,
                  std::vector<std::string>& ids) {
  FormatUnits f{keyName, underscore, {}, {}, &ids};
  for (FullScreenAdUnit& u : units) {
    f.android.push_back(&u.ANDROID);
    f.ios.push_back(&u.IOS);
  }
  return f;
}

std::vector<FormatUnits> AllFormats(AdmobManager& m) {
  FormatUnits banners{"Banner", true, {}, {}, &m._BannerAdId};
  for (_bannerAd& u : m._BannerAdUnit) {
    banners.android.push_back(&u.ANDROID);
    banners.ios.push_back(&u.IOS);
  }
  return {banners, Units("Interstitial", true, m._InterstitialAdUnit, m.InterstitialAdId),
          Units("Rewarded", true, m._RewardedAdUnit, m.RewardedAdId),
          Units("RewardedInterstital", true, m._RewardedInterstitalAdUnit, m.RewardedInterstitialAdId),
          Units("AppOpen", false, m._AppOpenAdUnit, m._AppOpenAdId)};
}

// "Admob_Banner_ANDROID_1"; app open: "Admob_AppOpen_ANDROID1".
std::string DefaultKey(const FormatUnits& f, const char* platform, std::size_t i) {
  return std::string("Admob_") + f.keyName + "_" + platform + (f.underscoreBeforeIndex ? "_" : "") +
         std::to_string(i);
}

// "Admob_Banner_1_ANDROID".
std::string AppliedKey(const FormatUnits& f, const char* platform, std::size_t i) {
  return std::string("Admob_") + f.keyName + "_" + std::to_string(i) + "_" + platform;
}

}  // namespace

// ---- remote ad unit keys ------------------------------------------------------

// Registers every unit's default identifiers into the handler's defaults map;
// false when the first key is already there (a later run of KestleStart).
bool AdmobManager::RegisterRemoteAdUnitKeys() {
  FirebaseRemoteConfigHandler* handler = RemoteSettings();
  if (!handler) {
    engine::Log::Warning("AdmobManager: no remote settings handler; the remote ad unit keys are not registered");
    return true;
  }
  std::vector<std::pair<std::string, std::string>> keys;
  for (const FormatUnits& f : AllFormats(*this)) {
    for (std::size_t i = 0; i < f.android.size(); ++i) {
      keys.emplace_back(DefaultKey(f, "ANDROID", i), Trim(*f.android[i]));
      keys.emplace_back(DefaultKey(f, "IOS", i), Trim(*f.ios[i]));
    }
  }
  if (!keys.empty() && handler->dict.contains(keys.front().first)) return false;
  for (auto& [key, value] : keys) handler->dict[key] = value;
  DictUpdated = true;
  return true;
}

void AdmobManager::RemoteConfigUpdate() {
  if (_UseRemoteConfig && !_TestMode) AssignRemoteConfigValues();
}

void AdmobManager::AssignRemoteConfigValues() {
  FirebaseRemoteConfigHandler* handler = RemoteSettings();
  if (!handler) return;
  // A remote text that is blank keeps what the slot had: a slot without an
  // identifier could never load.
  auto remote = [&](const std::string& key, const std::string& current, const std::string& fallback) {
    std::string value = Trim(handler->AddOrUpdateKey(key, current, fallback));
    if (!value.empty()) return value;
    PrintStatus("Remote value of " + key + " is empty, keeping " + current);
    return current;
  };
  for (FormatUnits& f : AllFormats(*this)) {
    for (std::size_t i = 0; i < f.android.size(); ++i) {
      const std::string key = AppliedKey(f, "ANDROID", i);
      const std::string fallback = Trim(*f.android[i]);
      if (i < f.ids->size()) (*f.ids)[i] = remote(key, (*f.ids)[i], fallback);
      *f.android[i] = remote(key, *f.android[i], fallback);
    }
  }
  PrintStatus("Remote Config AssignRemoteConfigValues assigned");
}

void AdmobManager::JsonDataUpdate() {
  tempdict = {};
  for (const FormatUnits& f : AllFormats(*this)) {
    for (std::size_t i = 0; i < f.android.size(); ++i) {
      tempdict[AppliedKey(f, "ANDROID", i)] = Trim(*f.android[i]);
      tempdict[AppliedKey(f, "IOS", i)] = Trim(*f.ios[i]);
    }
  }
}

}  // namespace game
