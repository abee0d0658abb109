#pragma once

// Size of a banner in points: one of the presets, an anchored adaptive size
// (full width or a given width, height worked out from the width), or custom.

namespace engine {

enum class AdSizeKind : int {
  Banner = 0,
  MediumRectangle = 1,
  IABBanner = 2,
  Leaderboard = 3,
  Adaptive = 4,
  Custom = 5,
};
// "banner", "medium_rectangle", "iab_banner", "leaderboard", "adaptive", "custom".
const char* AdSizeKindName(AdSizeKind kind);

struct AdSize {
  // Width of an adaptive size that takes the whole screen width, resolved by the network.
  static constexpr int FullWidth = -1;

  AdSizeKind kind = AdSizeKind::Banner;
  int width = 320;
  int height = 50;

  static AdSize Banner() { return {AdSizeKind::Banner, 320, 50}; }
  static AdSize MediumRectangle() { return {AdSizeKind::MediumRectangle, 300, 250}; }
  static AdSize IABBanner() { return {AdSizeKind::IABBanner, 468, 60}; }
  static AdSize Leaderboard() { return {AdSizeKind::Leaderboard, 728, 90}; }
  static AdSize Custom(int width, int height) { return {AdSizeKind::Custom, width, height}; }
  // Anchored adaptive at `width` points (or FullWidth): height is width / 8, kept within 50..90.
  static AdSize AnchoredAdaptive(int width);

  bool IsFullWidth() const { return kind == AdSizeKind::Adaptive && width == FullWidth; }
  bool operator==(const AdSize&) const = default;
};

}  // namespace engine
