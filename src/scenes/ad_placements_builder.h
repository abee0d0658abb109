#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

// The facade's values live under "facade" in data/ads.json; data/ads_facade.json
// (same shape, top level) is read when ads.json has no such key.
inline constexpr const char* kAdsFile = "data/ads.json";
inline constexpr const char* kAdsFacadeFile = "data/ads_facade.json";

// Where a banner area sits on the 1920x1080 canvas: its pivot's anchor (0..1
// of the canvas, also the pivot) and its size in canvas units.
struct BannerAreaLayout {
  float anchorX = 0.5f;
  float anchorY = 1.f;
  float width = 640.f;
  float height = 100.f;
  std::string label;
};

// Field values of the ad facade and the banner areas.
struct AdPlacementsSettings {
  bool TestMode = true;
  bool DebugMode = false;
  bool ShowLoadingBar = false;
  bool ShowWhenLoaded = false;
  bool ShowBackground = true;
  bool PauseTimeScale = true;
  int CountdownTime = 3;
  std::array<BannerAreaLayout, 4> bannerAreas{{
      {0.f, 1.f, 640.f, 100.f, "Banner 0: top-left"},
      {1.f, 1.f, 640.f, 100.f, "Banner 1: top-right"},
      {0.f, 0.f, 600.f, 500.f, "Banner 2: bottom-left medium rectangle"},
      {0.5f, 0.f, 1920.f, 120.f, "Banner 3: adaptive"},
  }};
};

inline constexpr int kMaxCountdownTime = 10;

// Reads the facade's values (an object of the facade keys). Values of the
// wrong type or out of range are logged and keep their defaults.
AdPlacementsSettings ReadAdPlacementsSettings(const nlohmann::json& facade);
// Lines the banner areas up with the banner units of the ad network manager
// ("_BannerAdUnit" of data/ads.json: "_AdPosition" and "adSize" names).
void ReadBannerAreaLayouts(const nlohmann::json& bannerUnits, AdPlacementsSettings& settings);
// Both, from the data files; defaults (logged) when they are missing.
AdPlacementsSettings LoadAdPlacementsSettings();

// Adds the placement gateway and the ad facade to the object that survives
// every scene load, with a canvas child holding the four banner areas, the
// ad-failed panel, the loading countdown panel, the backgrounds, the
// ad-not-available panel and the no-internet panel.
void AddAdPlacements(engine::GameObject& services);

// The advert test panel: a Testingads panel with a button per advert format.
void BuildAdTestPanel(engine::GameObject& parent);

}  // namespace scenes
