#pragma once

// Small records shared by every part of the advert SDK: formats, positions,
// errors, paid values, rewards, requests and the start-up status.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdFormat : int { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3, AppOpen = 4 };
inline constexpr int kAdFormatCount = 5;
// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open".
const char* AdFormatName(AdFormat format);
inline bool IsValidAdFormat(AdFormat f) { return f >= AdFormat::Banner && f <= AdFormat::AppOpen; }

// Screen anchor of a banner; Custom places it at the banner's x, y (points from the top left).
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
  Custom = 7,
};
const char* AdPositionName(AdPosition position);
inline bool IsValidAdPosition(AdPosition p) { return p >= AdPosition::Top && p <= AdPosition::Custom; }

enum class AdAppState : int { Foreground = 0, Background = 1 };
const char* AdAppStateName(AdAppState state);

enum class AdErrorCode : int {
  Internal = 0,
  InvalidRequest = 1,
  NetworkError = 2,
  NoFill = 3,
  AlreadyShown = 10,
  NotReady = 11,
  AnotherAdShowing = 12,
  ViewerFailedToOpen = 13,
};

struct AdError {
  int code = 0;
  std::string message;
  std::string responseInfo;  // what the network said about the request, for logs
  // "code 3: No fill".
  std::string ToString() const;
};

enum class AdValuePrecision : int { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// What an impression earned: valueMicros is in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  AdValuePrecision precision = AdValuePrecision::Estimated;
};

struct AdReward {
  std::string type = "reward";
  double amount = 1.0;
};

// A plain advert request; keywords are passed through untouched.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdRequestConfiguration {
  std::vector<std::string> testDeviceIds;
  std::optional<bool> tagForChildDirectedTreatment;  // empty: not specified
  std::optional<bool> tagForUnderAgeOfConsent;
  bool publisherFirstPartyIdEnabled = true;
};

enum class AdAdapterState : int { NotReady = 0, Ready = 1 };

struct AdAdapterStatus {
  AdAdapterState state = AdAdapterState::NotReady;
  std::string description;
  int latencyMillis = 0;
};

// Handed to the Initialize completion; adapters by name.
struct AdInitializationStatus {
  std::map<std::string, AdAdapterStatus> adapters;
};

struct AdResponseInfo {
  std::string responseId;
  std::string adSourceName;
  std::string ToString() const;
};

// Completion of a full-screen load: the advert, or null and an error (valid only during the call).
template <class T>
using AdLoadCallback = std::function<void(std::shared_ptr<T> ad, const AdError* error)>;

// Called by a rewarded format when the viewer has earned the reward.
using AdRewardCallback = std::function<void(const AdReward& reward)>;

}  // namespace engine
