#pragma once

#include <optional>
#include <string_view>

namespace game {

// The weathers; a value's name forms the saved key "W_" + name and the level
// scene's name ("City" or "OffRoad" + name).
enum Weathers { Sunny = 0, Night = 1, Thunder = 2, Rainy = 3, Cloudy = 4, Snow = 5 };

inline constexpr int kWeatherCount = 6;

// The value's name ("Sunny"), or empty for a value outside the enumeration.
std::string_view WeathersName(int weather);
std::optional<Weathers> ParseWeathers(std::string_view name);

}  // namespace game
