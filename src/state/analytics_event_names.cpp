/*
 * Builds event names by plain concatenation, without checking anything, so a negative index or an
 * empty weather name goes in as given. Level events take their prefix from ByMode and their ending
 * from LevelEvent, and the mode shows only through the prefix.
 */
#include "state/analytics_event_names.h"

namespace game {

namespace {

constexpr int kCityMode = 0;

// Returns one of the two views without copying the text, so the arguments must outlive the use of
// the result; the callers here pass literals.
std::string_view ByMode(int mode, std::string_view city, std::string_view offRoad) {
  return mode == kCityMode ? city : offRoad;
}

}  // namespace

// StartLevel(0, 3), for instance, arrives with "Start_CityLevel_" and leaves as
// "Start_CityLevel_31".
std::string AnalyticsEventNames::LevelEvent(std::string_view prefix, int levelIndex) {
  return std::string(prefix) + std::to_string(levelIndex) + "1";
}

std::string AnalyticsEventNames::SelectBus(int busIndex) { return "SelectBus_" + std::to_string(busIndex); }

std::string AnalyticsEventNames::TryBus(int busIndex) { return "TryBus_" + std::to_string(busIndex); }

std::string AnalyticsEventNames::UnlockLevelByRewarded(int mode, int newestIndex) {
  return LevelEvent(ByMode(mode, "Unlock_CityLevel_", "Complete_OffRoadLevel_"), newestIndex) + "_ByRewarded";
}

std::string AnalyticsEventNames::SelectWeather(std::string_view weatherName) {
  return "Select_" + std::string(weatherName) + "_Weather";
}

std::string AnalyticsEventNames::UnlockWeatherWithCoins(std::string_view weatherName) {
  return "Unlock_ " + std::string(weatherName) + "_Weather_WithCoins";
}

std::string AnalyticsEventNames::WatchAdForWeather(std::string_view weatherName) {
  return "WatchAD for " + std::string(weatherName) + "_Weather";
}

std::string AnalyticsEventNames::StartLevel(int mode, int levelIndex) {
  return LevelEvent(ByMode(mode, "Start_CityLevel_", "Start_OffRoadLevel_"), levelIndex);
}

std::string AnalyticsEventNames::CompleteLevel(int mode, int levelIndex) {
  return LevelEvent(ByMode(mode, "Complete_CityLevel_", "Complete_OffRoadLevel_"), levelIndex);
}

// The spelling is part of the event's identity: RestartLevel(1, 12) gives
// "Restart_OffroadLevel_121", and respelling the prefix would produce a different event.
std::string AnalyticsEventNames::RestartLevel(int mode, int levelIndex) {
  return LevelEvent(ByMode(mode, "Restart_CityLevel_", "Restart_OffroadLevel_"), levelIndex);
}

std::string AnalyticsEventNames::NextLevel(int mode, int levelIndex) {
  return LevelEvent(ByMode(mode, "Next_CityLevel_", "Next_OffroadLevel_"), levelIndex);
}

std::string AnalyticsEventNames::HomeLevel(int mode, int levelIndex) {
  return LevelEvent(ByMode(mode, "Home_CityLevel_", "Home_OffroadLevel_"), levelIndex);
}

}  // namespace game
