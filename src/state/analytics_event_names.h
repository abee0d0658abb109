#pragma once

#include <string>
#include <string_view>

namespace game {

// The analytics event names the screens send, built in one place. A level
// index is followed by the text "1" as a separate piece: index 0 ends in "01",
// 3 in "31", 12 in "121". The City name is used for mode 0, the OffRoad one
// for any other mode; note the two spellings "OffRoad" and "Offroad".
class AnalyticsEventNames {
 public:
  static constexpr const char* kAppOpen = "app_open";
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kClickStartButton = "ClickStartButton";
  static constexpr const char* kAdImpression = "ad_impression";

  // prefix + level index + "1"
  static std::string LevelEvent(std::string_view prefix, int levelIndex);

  static std::string SelectBus(int busIndex);
  static std::string TryBus(int busIndex);
  // The rewarded unlock of the next level; newestIndex is the newest unlocked index before the unlock.
  static std::string UnlockLevelByRewarded(int mode, int newestIndex);
  static std::string SelectWeather(std::string_view weatherName);
  static std::string UnlockWeatherWithCoins(std::string_view weatherName);
  static std::string WatchAdForWeather(std::string_view weatherName);
  static std::string StartLevel(int mode, int levelIndex);
  static std::string CompleteLevel(int mode, int levelIndex);
  static std::string RestartLevel(int mode, int levelIndex);
  static std::string NextLevel(int mode, int levelIndex);
  static std::string HomeLevel(int mode, int levelIndex);
};

}  // namespace game
