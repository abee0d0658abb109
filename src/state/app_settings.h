#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game {

// The game's own settings (assets/data/settings.json): who the app is, where
// its store page is, and how the review, update and connectivity services
// are set up. Every value has a built-in default; a bad entry in the file is
// logged and the default kept.
struct AppSettings {
  std::string productName = "Bus Driving Game";
  std::string packageIdentifier = "org.busgame.drive";
  std::string appVersion = "1.0.0";
  // Followed by the package identifier, it is the game's store page.
  std::string storePageLink = "https://play.google.com/store/apps/details?id=";

  struct Review {
    bool showFakeReviewDialogue = true;
    bool showInappReview = true;
    bool forceReview = true;
    int minimumAllowedStarsLimit = 4;
    bool autoFetchTitle = true;
    std::string iosAppStoreId;
    int starCount = 5;
    // Names of clips in the clip library.
    std::string sadClip = "sfx_lose";
    std::string happyClip = "sfx_win";
    std::string clickClip = "ui_button_click_1";
    std::string openDialogClip = "sfx_twinkle";
  } review;

  struct Update {
    bool forceUpdate = true;
  } update;

  struct Connectivity {
    float checkInterval = 1.f;
  } connectivity;

  static constexpr int kMaxStars = 10;

  // Reads the values the file has; `source` names the file in log lines.
  static AppSettings FromJson(const nlohmann::json& data, std::string_view source);

  // An https link that can be handed to the system as it is.
  static bool IsStoreLink(std::string_view link);
  // Dot-separated segments of letters, digits and underscores, each starting
  // with a letter ("org.busgame.drive").
  static bool IsPackageIdentifier(std::string_view identifier);
  // A clip or track name that can double as a file name: letters, digits,
  // '_' and '-'.
  static bool IsAssetName(std::string_view name);
};

}  // namespace game
