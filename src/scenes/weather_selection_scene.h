#pragma once

#include "menus/weathers.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kWeathersFile = "data/weathers.json";
inline constexpr int kMaxWeatherPrice = 1000000;

// What the weather's button tells the sound service about the coming level.
enum class WeatherEffect { None, Rain, Snow };

struct WeatherEntry {
  game::Weathers weather = game::Sunny;
  int price = 0;
  WeatherEffect effect = WeatherEffect::None;
  std::string sprite;
};

// Always one entry per weather, in `Weathers` order (entry k is weather k).
using WeatherList = std::array<WeatherEntry, game::kWeatherCount>;

WeatherList DefaultWeatherList();
// The built-in list with the file's valid entries applied; an entry with an
// unknown or repeated name or a bad value is logged and skipped. Sunny is free.
WeatherList ReadWeatherList(const nlohmann::json& data);
// data/weathers.json, read once; the built-in list when it is missing or bad.
const WeatherList& WeatherData();

// The weather picker "WeatherSelection": six buttons "Weather Sunny" ...
// "Weather Snow" with padlocks and prices, the rain and snow flags, the
// not-enough panel with its rewarded video, Back ("BackToLevl"), the coin
// counter and the loading screen.
void BuildWeatherSelectionScene(engine::Scene& scene);

}  // namespace scenes
