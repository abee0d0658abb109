/*
 * Turns advert enums and small records into readable text, with a fallback wherever a value is out
 * of range or empty.
 */
#include "platform/services/ad_types.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
    case AdFormat::AppOpen: return "app_open";
  }
  // Reached only by a value outside the enum, such as one cast from an int; without a default
  // case, compilers can warn about an enumerator left out.
  return "unknown";
}

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top_left";
    case AdPosition::TopRight: return "top_right";
    case AdPosition::BottomLeft: return "bottom_left";
    case AdPosition::BottomRight: return "bottom_right";
    case AdPosition::Center: return "center";
    case AdPosition::Custom: return "custom";
  }
  return "unknown";
}

const char* AdAppStateName(AdAppState state) {
  // Any value other than Background reads as "foreground"; there is no "unknown" here.
  return state == AdAppState::Background ? "background" : "foreground";
}

std::string AdError::ToString() const { return "code " + std::to_string(code) + ": " + message; }

std::string AdResponseInfo::ToString() const {
  // With both fields empty this gives "response none from no source".
  return "response " + (responseId.empty() ? std::string("none") : responseId) + " from " +
         (adSourceName.empty() ? std::string("no source") : adSourceName);
}

}  // namespace engine
