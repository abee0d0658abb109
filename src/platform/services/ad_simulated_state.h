#pragma once

// A snapshot of the simulated advert network for the driver's ad_state and
// for a window that draws the test adverts.

#include "platform/services/ad_simulated_settings.h"
#include "platform/services/ad_size.h"
#include "platform/services/ad_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The full-screen advert on screen.
struct AdScreenState {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdViewer viewer = AdViewer::Watch;
  double secondsShown = 0.0;
  // Until the reward point (rewarded formats) or the close button; 0 once reached.
  double secondsUntilButton = 0.0;
  bool rewardEarned = false;
};

// A banner that has not been destroyed; x, y, width, height in screen points.
struct AdBannerState {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  int x = 0;
  int y = 0;
  bool loaded = false;
  bool visible = false;  // meant to be drawn; drawn when also loaded
};

// Loaded full-screen adverts that can still be shown, per format and unit.
struct AdLoadedCount {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  int count = 0;
};

struct AdSimulatedState {
  std::optional<AdScreenState> screen;
  std::vector<AdBannerState> banners;
  std::vector<AdLoadedCount> loaded;
  std::size_t queuedEvents = 0;
  bool initialized = false;
  AdAppState appState = AdAppState::Foreground;
};

}  // namespace engine
