/*
 * Turns a sprite name into a picture family and a variant number by comparing text alone, keeping
 * no state between calls. For tries the case-sensitive steering names first, then lower-cases a
 * copy and runs down exact names and prefixes until one matches. What follows a prefix goes
 * through a small table, or for avatars through the number parser, to give the variant. A name
 * that nothing matches comes back with family None.
 */
#include "platform/desktop/menu_icon_style.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Family = MenuIconStyle::Family;

// A string shorter than the prefix does no harm: substr stops at the end and the comparison fails.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The number at the end of the name ("avatar_driver_3" → 3), else a stable
// hash of the name, so every distinct name keeps its own look.
int TrailingNumber(std::string_view s) {
  std::size_t start = s.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(s[start - 1]))) --start;
  // Seven or more digits go to the hash too, so the number built below stays at or under 999999
  // and cannot overflow an int. The hash result lies in 0 to 996.
  if (start == s.size() || s.size() - start > 6) return static_cast<int>(std::hash<std::string_view>{}(s) % 997u);
  // For "avatar_12" start stops at the '1', and n goes 0, 1, 12.
  int n = 0;
  for (std::size_t i = start; i < s.size(); ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// Searches in order for the exact text; N comes from the array itself, so a table can grow without
// a count to update.
template <std::size_t N>
int Lookup(std::string_view key, const std::pair<std::string_view, int> (&table)[N], int fallback) {
  for (const auto& [name, value] : table)
    if (key == name) return value;
  return fallback;
}

constexpr std::pair<std::string_view, int> kCountries[] = {
    {"canada", MenuIconStyle::Canada}, {"brazil", MenuIconStyle::Brazil}, {"germany", MenuIconStyle::Germany},
    {"india", MenuIconStyle::India},   {"japan", MenuIconStyle::Japan},   {"kenya", MenuIconStyle::Kenya},
    {"mexico", MenuIconStyle::Mexico}, {"turkey", MenuIconStyle::Turkey}, {"france", MenuIconStyle::France},
    {"italy", MenuIconStyle::Italy},   {"usa", MenuIconStyle::Usa},       {"china", MenuIconStyle::China},
};
constexpr std::pair<std::string_view, int> kLevelStates[] = {
    {"locked", MenuIconStyle::LevelLocked},
    {"completed", MenuIconStyle::LevelCompleted},
    {"selected", MenuIconStyle::LevelSelected},
    {"reward", MenuIconStyle::LevelReward},
};
constexpr std::pair<std::string_view, int> kWeathers[] = {
    {"sunny", MenuIconStyle::Sunny}, {"night", MenuIconStyle::Night},   {"thunder", MenuIconStyle::Thunder},
    {"rainy", MenuIconStyle::Rainy}, {"cloudy", MenuIconStyle::Cloudy}, {"snow", MenuIconStyle::Snow},
};
constexpr std::pair<std::string_view, int> kPrizes[] = {
    {"coins_small", MenuIconStyle::CoinsSmall}, {"coins_stack", MenuIconStyle::CoinsStack},
    {"coins_bag", MenuIconStyle::CoinsBag},     {"coins_chest", MenuIconStyle::CoinsChest},
    {"horn", MenuIconStyle::Horn},              {"empty", MenuIconStyle::Empty},
};
// The settings panel's steering choices, matched as written: the driving
// controls' own lower-case "steering_wheel" is the level's wheel, not a choice.
constexpr std::pair<std::string_view, int> kSteeringChoices[] = {
    {"steering_Wheel", MenuIconStyle::SteeringWheel},
    {"steering_Buttons", MenuIconStyle::SteeringButtons},
    {"steering_Tilt", MenuIconStyle::SteeringTilt},
};
constexpr std::pair<std::string_view, int> kBackdrops[] = {
    {"day", MenuIconStyle::Day}, {"dusk", MenuIconStyle::Dusk}, {"dark", MenuIconStyle::Dark}};

}  // namespace

MenuIconStyle MenuIconStyle::For(const std::string& sprite) {
  // This has to see the name before it is lowered, because the capital letter is all that sets
  // "steering_Wheel" apart from "steering_wheel"; the latter matches nothing below and ends as
  // None.
  if (const int choice = Lookup(sprite, kSteeringChoices, -1); choice >= 0) return {Family::Steering, choice};
  std::string lower = sprite;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view s = lower;

  if (s == "button") return {Family::Button, 0};
  if (s == "panel") return {Family::Panel, 0};
  if (s == "slider_background" || s == "slider_fill") return {Family::Track, 0};
  if (s == "highlight_frame") return {Family::Highlight, 0};
  // Must come before the "level_" prefix test, which would look up "glow" as a state, miss, and
  // return None.
  if (s == "level_glow") return {Family::Glow, 0};
  if (s == "coin" || s == "coins") return {Family::Coin, 0};
  if (s == "padlock" || s == "lock") return {Family::Lock, 0};
  if (s == "star" || s == "star_on") return {Family::Star, 1};
  if (s == "star_off") return {Family::Star, 0};
  if (s == "spin_wheel") return {Family::SpinWheel, 0};
  if (s == "spin_wheel_rim") return {Family::SpinWheel, 1};
  if (s == "spin_pin") return {Family::SpinPin, 0};
  if (s == "bus" || StartsWith(s, "bus_")) return {Family::Bus, 0};
  // The substr offset here and below is the length of the prefix just tested, 9 for "backdrop_",
  // so "backdrop_dusk" looks up "dusk".
  if (StartsWith(s, "backdrop_")) return {Family::Backdrop, Lookup(s.substr(9), kBackdrops, Day)};
  if (StartsWith(s, "avatar_")) return {Family::Avatar, TrailingNumber(s)};
  if (StartsWith(s, "flag_")) return {Family::Flag, Lookup(s.substr(5), kCountries, Unknown)};
  if (StartsWith(s, "level_")) {
    const int state = Lookup(s.substr(6), kLevelStates, -1);
    // Unlike an unknown flag or weather, an unknown level word gives no picture instead of a
    // default one.
    return state < 0 ? MenuIconStyle{} : MenuIconStyle{Family::Level, state};
  }
  if (StartsWith(s, "weather_")) return {Family::Weather, Lookup(s.substr(8), kWeathers, Cloudy)};
  if (StartsWith(s, "prize_")) return {Family::Prize, Lookup(s.substr(6), kPrizes, CoinsSmall)};
  return {};
}

}  // namespace engine
