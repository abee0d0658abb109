/*
 * Converts between weathers and names through one table indexed by the enum's value, so the
 * table's order must follow the enum.
 */
#include "menus/weathers.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, kWeatherCount> kNames = {"Sunny", "Night", "Thunder", "Rainy", "Cloudy", "Snow"};
}

std::string_view WeathersName(int weather) {
  // 3 gives "Rainy"; -1 and 6 give an empty view.
  if (weather < 0 || weather >= kWeatherCount) return {};
  return kNames[static_cast<std::size_t>(weather)];
}

std::optional<Weathers> ParseWeathers(std::string_view name) {
  for (int i = 0; i < kWeatherCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Weathers>(i);
  return std::nullopt;
}

}  // namespace game
