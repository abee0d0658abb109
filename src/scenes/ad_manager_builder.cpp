/*
 * Builds the advert manager's settings from a data file laid over a built-in set, then puts them
 * on a newly added component. Data flows one way: the file is loaded as JSON, parsed into a plain
 * data struct, and copied to the manager. Bad input is logged and parsing goes on: a bad single
 * setting keeps its built-in value, a bad unit is dropped from its list, and an unreadable file
 * gives the built-in set whole. The manager must be filled within the build batch, before it
 * wakes.
 */
#include "scenes/ad_manager_builder.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "scenes/asset_paths.h"
#include "state/remote_value_text.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

namespace {

using nlohmann::json;

// ParseEnum returns an index into this list, which is cast straight to BannerAdSize, so the order
// here must match the enum's values. The same holds for kPositionNames and engine::AdPosition.
constexpr std::array<const char*, 7> kBannerSizeNames{
    "Banner", "MediumRectangle", "IABBanner", "Leaderboard", "adaptiveSize", "adaptiveCustomSize_500", "collapsible"};
constexpr std::array<const char*, 7> kPositionNames{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                    "BottomLeft", "BottomRight", "Center"};

// Only logs; the caller decides whether to keep a value, skip an entry or fall back.
void Problem(const std::string& where, const std::string& what) {
  engine::Log::Error(std::string(kAdsDataFile) + ": " + where + ": " + what);
}

// A name of the list, or its position as a whole number.
template <std::size_t N>
std::optional<int> ParseEnum(const json& value, const std::array<const char*, N>& names) {
  // Whole numbers are checked against the list length before they are narrowed to int: with seven
  // names, 0 to 6 pass and 7 is refused. A number with a fraction part, even 2.0, is not an
  // integer to the JSON library and ends up refused below.
  if (value.is_number_integer()) {
    const auto n = value.get<long long>();
    if (n >= 0 && n < static_cast<long long>(N)) return static_cast<int>(n);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  // The match is exact, including upper and lower case: "Leaderboard" gives 3, "leaderboard" gives
  // nothing.
  const std::string text = value.get<std::string>();
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

// Joins the allowed names with commas for error messages, so the text follows the list when a name
// is added.
template <std::size_t N>
std::string NameList(const std::array<const char*, N>& names) {
  std::string out;
  for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// An absent key is normal and leaves the value untouched without a log line. A value of the wrong
// type, such as 1 or "true", is logged and also leaves it untouched.
void ReadBool(const json& object, const char* key, bool& out, const std::string& where) {
  if (!object.contains(key)) return;
  if (object[key].is_boolean())
    out = object[key].get<bool>();
  else
    Problem(where + " " + key, "must be true or false; keeping " + std::string(out ? "true" : "false"));
}

// Same contract as ReadBool, for texts. An empty text is accepted and replaces the built-in one.
void ReadText(const json& object, const char* key, std::string& out, const std::string& where) {
  if (!object.contains(key)) return;
  if (object[key].is_string())
    out = object[key].get<std::string>();
  else
    Problem(where + " " + key, "must be a text; keeping \"" + out + "\"");
}

// The ANDROID and IOS texts of one unit entry; false (logged) for a bad entry.
bool ReadUnitIds(const json& entry, std::string& android, std::string& ios, const std::string& where) {
  if (!entry.is_object()) {
    Problem(where, "must be an object with an \"ANDROID\" ad unit id; entry skipped");
    return false;
  }
  // Trim only serves to refuse an id made of blanks; the id is stored below exactly as written.
  // The type test has to come first, since get would throw on a value that is not a text.
  if (!entry.contains("ANDROID") || !entry["ANDROID"].is_string() ||
      RemoteValueText::Trim(entry["ANDROID"].get<std::string>()).empty()) {
    Problem(where, "needs a non-empty text \"ANDROID\" (the ad unit id); entry skipped");
    return false;
  }
  android = entry["ANDROID"].get<std::string>();
  // The IOS id is optional, so clearing it gives an entry without one an empty text instead of
  // whatever the caller's string held.
  ios.clear();
  if (entry.contains("IOS")) {
    if (!entry["IOS"].is_string()) {
      Problem(where, "\"IOS\" must be a text; entry skipped");
      return false;
    }
    ios = entry["IOS"].get<std::string>();
  }
  return true;
}

// Returns nothing when any part of the entry is bad, so a unit is never half read. This differs
// from the single settings, where a bad value falls back to the built-in one.
std::optional<_bannerAd> ReadBannerUnit(const json& entry, const std::string& where) {
  _bannerAd unit;
  if (!ReadUnitIds(entry, unit.ANDROID, unit.IOS, where)) return std::nullopt;
  // An entry without a size keeps the one that _bannerAd starts with; the position below works the
  // same way.
  if (entry.contains("adSize")) {
    const std::optional<int> size = ParseEnum(entry["adSize"], kBannerSizeNames);
    if (!size) {
      Problem(where, "\"adSize\" must be one of " + NameList(kBannerSizeNames) + "; entry skipped");
      return std::nullopt;
    }
    unit.adSize = static_cast<BannerAdSize>(*size);
  }
  if (entry.contains("_AdPosition")) {
    const std::optional<int> position = ParseEnum(entry["_AdPosition"], kPositionNames);
    if (!position) {
      Problem(where, "\"_AdPosition\" must be one of " + NameList(kPositionNames) + "; entry skipped");
      return std::nullopt;
    }
    unit._AdPosition = static_cast<engine::AdPosition>(*position);
  }
  return unit;
}

// A list of units; a missing list keeps the built-in one.
template <class Unit, class ReadOne>
void ReadUnitList(const json& root, const char* key, std::vector<Unit>& out, ReadOne readOne) {
  // A missing list is only a warning because the built-in units still stand. An explicit null
  // counts as present and is reported as an error by the list check below.
  if (!root.contains(key)) {
    engine::Log::Warning(std::string(kAdsDataFile) + ": " + key + " is missing; using the built-in units");
    return;
  }
  const json& list = root[key];
  if (!list.is_array()) {
    Problem(key, "must be a list; using the built-in units");
    return;
  }
  // From here the file's list replaces the built-in one completely, with no merging. An empty
  // list, or one with only bad entries, therefore leaves no units. Skipped entries close up: if
  // entry 1 of four is bad, entry 2 of the file becomes unit 1, while log messages keep the file's
  // index.
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (std::optional<Unit> unit = readOne(list[i], std::string(key) + "[" + std::to_string(i) + "]"))
      out.push_back(std::move(*unit));
}

// Gives ReadUnitIds the shape that ReadUnitList expects, for the advert kinds that have ids but no
// size or position.
std::optional<FullScreenAdUnit> ReadFullScreenUnit(const json& entry, const std::string& where) {
  FullScreenAdUnit unit;
  if (!ReadUnitIds(entry, unit.ANDROID, unit.IOS, where)) return std::nullopt;
  return unit;
}

// Handles the single settings and leaves the unit lists to ParseAdNetworkData. Each key is
// optional, and data must already hold the defaults, since those are the values kept and quoted in
// the messages.
void ReadManager(const json& manager, AdNetworkData& data) {
  const std::string where = "top level";
  ReadBool(manager, "_UseMediation", data._UseMediation, where);
  ReadBool(manager, "_ExtraErrorLogs", data._ExtraErrorLogs, where);
  ReadBool(manager, "_UseRemoteConfig", data._UseRemoteConfig, where);
  ReadBool(manager, "_TestMode", data._TestMode, where);
  ReadText(manager, "Android_AppId", data.Android_AppId, where);
  ReadText(manager, "IOS_AppId", data.IOS_AppId, where);
  ReadBool(manager, "StopShowingAdsOnLowEndDevices", data.StopShowingAdsOnLowEndDevices, where);
  ReadBool(manager, "UseCoolDown", data.UseCoolDown, where);
  ReadBool(manager, "CanShowAppOpen", data.CanShowAppOpen, where);
  ReadBool(manager, "CanShowAppOpenAtStartup", data.CanShowAppOpenAtStartup, where);
  if (manager.contains("minRamSize_GB")) {
    const json& v = manager["minRamSize_GB"];
    // The range is tested on the wide integer, so the cast to int cannot overflow.
    if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 1024)
      data.minRamSize_GB = static_cast<int>(v.get<long long>());
    else
      Problem("minRamSize_GB", "must be a whole number of gigabytes from 0 to 1024; keeping " +
                                            std::to_string(data.minRamSize_GB));
  }
  if (manager.contains("CoolDownTime")) {
    const json& v = manager["CoolDownTime"];
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0)
      data.CoolDownTime = v.get<float>();
    else
      Problem("CoolDownTime", "must be a number of seconds >= 0; keeping " +
                                           RemoteValueText::NumberText(data.CoolDownTime));
  }
  if (manager.contains("Advanced")) {
    const json& a = manager["Advanced"];
    if (a.is_object()) {
      // Passing "Advanced" as the place makes the message name both the group and the option.
      // Options absent from the object keep their built-in values.
      ReadBool(a, "HideAllBannersWhenFullScreenAdShown", data.Advanced.HideAllBannersWhenFullScreenAdShown,
               "Advanced");
      ReadBool(a, "OnlyHideTopBannersWhenAppOpenShown", data.Advanced.OnlyHideTopBannersWhenAppOpenShown,
               "Advanced");
    } else {
      Problem("Advanced", "must be an object; keeping the built-in options");
    }
  }
}

_bannerAd Banner(const char* android, const char* ios, BannerAdSize size, engine::AdPosition position) {
  _bannerAd unit;
  unit.ANDROID = android;
  unit.IOS = ios;
  unit.adSize = size;
  unit._AdPosition = position;
  return unit;
}

}  // namespace

// Serves both as the fallback for an unreadable file and as the base that ParseAdNetworkData
// overwrites.
AdNetworkData DefaultAdNetworkData() {
  AdNetworkData data;
  data.Android_AppId = "test-app/android";
  data.IOS_AppId = "test-app/ios";
  // The order matters, because list position is the slot number: 0 top-left, 1 top-right, 2 the
  // medium rectangle, 3 the adaptive banner.
  data._BannerAdUnit = {
      Banner("test-unit/android/banner-top-left", "test-unit/ios/banner-top-left", BannerAdSize::Banner,
             engine::AdPosition::TopLeft),
      Banner("test-unit/android/banner-top-right", "test-unit/ios/banner-top-right", BannerAdSize::Banner,
             engine::AdPosition::TopRight),
      Banner("test-unit/android/mrec-bottom-left", "test-unit/ios/mrec-bottom-left", BannerAdSize::MediumRectangle,
             engine::AdPosition::BottomLeft),
      Banner("test-unit/android/banner-adaptive", "test-unit/ios/banner-adaptive", BannerAdSize::adaptiveSize,
             engine::AdPosition::Top),
  };
  data._InterstitialAdUnit = {{"test-unit/android/interstitial", "test-unit/ios/interstitial"}};
  data._RewardedAdUnit = {{"test-unit/android/rewarded", "test-unit/ios/rewarded"}};
  data._RewardedInterstitalAdUnit = {{"test-unit/android/rewarded-interstitial", "test-unit/ios/rewarded-interstitial"}};
  data._AppOpenAdUnit = {{"test-unit/android/app-open", "test-unit/ios/app-open"}};
  return data;
}

// Accepts any JSON value and still returns usable data, logging what it could not use.
AdNetworkData ParseAdNetworkData(const json& root) {
  AdNetworkData data = DefaultAdNetworkData();
  if (!root.is_object()) {
    Problem("top level", "must be an object of the manager's fields; using the built-in ad units");
    return data;
  }
  ReadManager(root, data);
  ReadUnitList(root, "_BannerAdUnit", data._BannerAdUnit, ReadBannerUnit);
  ReadUnitList(root, "_InterstitialAdUnit", data._InterstitialAdUnit, ReadFullScreenUnit);
  ReadUnitList(root, "_RewardedAdUnit", data._RewardedAdUnit, ReadFullScreenUnit);
  ReadUnitList(root, "_RewardedInterstitalAdUnit", data._RewardedInterstitalAdUnit, ReadFullScreenUnit);
  ReadUnitList(root, "_AppOpenAdUnit", data._AppOpenAdUnit, ReadFullScreenUnit);

  // Screens use banner slots 0 to 3 by position in the list.
  if (data._BannerAdUnit.size() < 4)
    Problem("_BannerAdUnit", "has " + std::to_string(data._BannerAdUnit.size()) +
                                       " usable units; the game needs four (top-left, top-right, bottom-left "
                                       "medium rectangle, adaptive), so some banner slots stay empty");
  // The empty-list checks fire when the file itself gives an empty list or each of its entries was
  // skipped; a missing list has kept its built-in units by now. They only report, and the list
  // stays empty.
  if (data._InterstitialAdUnit.empty()) Problem("_InterstitialAdUnit", "is empty: no interstitials");
  if (data._RewardedAdUnit.empty()) Problem("_RewardedAdUnit", "is empty: no rewarded adverts");
  if (data._RewardedInterstitalAdUnit.empty())
    Problem("_RewardedInterstitalAdUnit", "is empty: no rewarded interstitials");
  if (data._AppOpenAdUnit.empty()) Problem("_AppOpenAdUnit", "is empty: no app-open adverts");
  return data;
}

// Falls back whole only when no JSON could be loaded; a file that loads but has faults is repaired
// piece by piece in ParseAdNetworkData.
AdNetworkData LoadAdNetworkData() {
  const std::optional<json> root = scenes::LoadDataFile(kAdsDataFile);
  if (!root) {
    engine::Log::Error(std::string(kAdsDataFile) + " could not be read; using the built-in ad units (test ids)");
    return DefaultAdNetworkData();
  }
  return ParseAdNetworkData(*root);
}

// Copies field by field, so a new setting needs a line here as well as one in ReadManager, or the
// file's value never reaches the manager.
void ApplyAdNetworkData(const AdNetworkData& data, AdmobManager& manager) {
  manager._UseMediation = data._UseMediation;
  manager._ExtraErrorLogs = data._ExtraErrorLogs;
  manager._UseRemoteConfig = data._UseRemoteConfig;
  manager._TestMode = data._TestMode;
  manager.Android_AppId = data.Android_AppId;
  manager.IOS_AppId = data.IOS_AppId;
  manager.StopShowingAdsOnLowEndDevices = data.StopShowingAdsOnLowEndDevices;
  manager.minRamSize_GB = data.minRamSize_GB;
  manager.UseCoolDown = data.UseCoolDown;
  manager.CoolDownTime = data.CoolDownTime;
  manager.CanShowAppOpen = data.CanShowAppOpen;
  manager.CanShowAppOpenAtStartup = data.CanShowAppOpenAtStartup;
  manager.Advanced = data.Advanced;
  manager._BannerAdUnit = data._BannerAdUnit;
  manager._InterstitialAdUnit = data._InterstitialAdUnit;
  manager._RewardedAdUnit = data._RewardedAdUnit;
  manager._RewardedInterstitalAdUnit = data._RewardedInterstitalAdUnit;
  manager._AppOpenAdUnit = data._AppOpenAdUnit;
}

void AddAdNetworkManager(engine::GameObject& services) {
  // Loading yields the built-in data when the file is unreadable, so the manager is added in
  // either case.
  const AdNetworkData data = LoadAdNetworkData();
  // A batch, so the manager wakes with its fields set even outside a scene build.
  const engine::BuildBatch batch;
  auto* manager = services.AddComponent<AdmobManager>();
  // Has to stay in the same scope as the batch, which ends when this function returns.
  ApplyAdNetworkData(data, *manager);
}

}  // namespace game
