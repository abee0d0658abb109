#pragma once

// What the simulated advert network answers: fill, latency, whether a loaded
// advert can show, how the viewer behaves, paid values and the screen size.
// The driver and tests change these at any time through the network's setters.

#include "platform/services/ad_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the simulated viewer treats a full-screen advert that is shown.
enum class AdViewer : int {
  Watch = 0,       // watches to the end (reward earned), then closes
  CloseEarly = 1,  // closes before the reward point: no reward
  FailToOpen = 2,  // the advert fails to open: only the failed event
};
// "watch", "close_early", "fail_to_open".
const char* AdViewerName(AdViewer viewer);
std::optional<AdViewer> ParseAdViewer(std::string_view name);

struct AdSimulatedSettings {
  bool fill = true;              // loads end with an advert; off: "No fill"
  double latency = 0.5;          // seconds of real time from a request to its completion
  bool cannotShow = false;       // loaded adverts report CanShowAd() false
  AdViewer viewer = AdViewer::Watch;
  // Per format: seconds from opening to the reward point (rewarded formats) or the close button.
  std::array<double, kAdFormatCount> watchSeconds{0.0, 0.0, 5.0, 5.0, 0.0};
  double earlyCloseSeconds = 1.0;  // close_early closes this long after opening (always before the reward)
  bool autoClose = true;           // the viewer closes by itself after watching (headless); off in a window
  double autoCloseDelay = 0.5;     // seconds after the close button appears
  bool initializeFails = false;    // Initialize completes without a status
  // Per format: what one impression earns, in millionths of the currency.
  std::array<std::int64_t, kAdFormatCount> valueMicros{1000, 5000, 12000, 10000, 4000};
  std::string currencyCode = "USD";
  AdValuePrecision precision = AdValuePrecision::Estimated;
  AdReward reward;
  int screenWidth = 960;  // points; adaptive banners and banner placement use it
  int screenHeight = 540;
};

}  // namespace engine
