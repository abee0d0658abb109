/*
 * Names size kinds and builds anchored adaptive sizes, with height 0 while a full width is
 * unresolved.
 */
#include "platform/services/ad_size.h"

#include <algorithm>

namespace engine {

const char* AdSizeKindName(AdSizeKind kind) {
  switch (kind) {
    case AdSizeKind::Banner: return "banner";
    case AdSizeKind::MediumRectangle: return "medium_rectangle";
    case AdSizeKind::IABBanner: return "iab_banner";
    case AdSizeKind::Leaderboard: return "leaderboard";
    case AdSizeKind::Adaptive: return "adaptive";
    case AdSizeKind::Custom: return "custom";
  }
  return "unknown";
}

AdSize AdSize::AnchoredAdaptive(int width) {
  if (width == FullWidth) return {AdSizeKind::Adaptive, FullWidth, 0};
  // Adding 4 rounds to the nearest point: 404 gives 51, while 320 gives 40, raised to 50.
  return {AdSizeKind::Adaptive, width, std::clamp((width + 4) / 8, 50, 90)};
}

}  // namespace engine
