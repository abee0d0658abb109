/*
 * Builds the lookup list that ties a menu sprite's name to the family and variant of its drawn
 * picture. Small tables pair the ends of names with variants, and AddAll joins a prefix to each
 * row and stamps the family on it. MakeNames starts from the single pictures, then appends the
 * tables and the numbered driver faces. MenuIconStyle::Names runs that once and hands out the same
 * list from then on, so a new picture needs a row here before its name can be found.
 */
#include "render/pictures/menu_icon_style.h"

#include <string_view>

namespace game {

namespace {

using Family = MenuIconStyle::Family;
using Names = std::vector<std::pair<std::string, MenuIconStyle>>;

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
// The off-road tiles reuse the four states shifted by kOffRoadTile, so reward becomes 3 + 4 = 7.
// The shift must stay at least as large as the number of states, or a plain and an off-road tile
// would share a variant.
constexpr std::pair<std::string_view, int> kOffRoadLevelStates[] = {
    {"locked", MenuIconStyle::LevelLocked + MenuIconStyle::kOffRoadTile},
    {"completed", MenuIconStyle::LevelCompleted + MenuIconStyle::kOffRoadTile},
    {"selected", MenuIconStyle::LevelSelected + MenuIconStyle::kOffRoadTile},
    {"reward", MenuIconStyle::LevelReward + MenuIconStyle::kOffRoadTile},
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
// The settings panel's steering choices; the driving controls' own
// "steering_wheel" is the level's wheel, not a choice.
constexpr std::pair<std::string_view, int> kSteeringChoices[] = {
    {"steering_Wheel", MenuIconStyle::SteeringWheel},
    {"steering_Buttons", MenuIconStyle::SteeringButtons},
    {"steering_Tilt", MenuIconStyle::SteeringTilt},
};
constexpr std::pair<std::string_view, int> kBackdrops[] = {
    {"day", MenuIconStyle::Day},
    {"dusk", MenuIconStyle::Dusk},
    {"dark", MenuIconStyle::Dark},
    {"countryside", MenuIconStyle::Countryside}};
// Faces are numbered from 1 to 12, and the variant is the number in the name, not a zero-based
// index.
constexpr int kAvatars = 12;

template <std::size_t N>
void AddAll(Names& names, std::string_view prefix, const std::pair<std::string_view, int> (&table)[N], Family family) {
  // With "flag_" and the japan row this adds "flag_japan" with {Flag, 5}. Both halves are copied
  // into strings, so the list doesn't depend on the tables' views.
  for (const auto& [name, variant] : table) names.push_back({std::string(prefix) + std::string(name), {family, variant}});
}

Names MakeNames() {
  Names names = {
      {"button", {Family::Button, 0}},
      {"panel", {Family::Panel, 0}},
      {"slider_background", {Family::Track, 0}},
      {"slider_fill", {Family::Track, 0}},
      {"highlight_frame", {Family::Highlight, 0}},
      {"level_glow", {Family::Glow, 0}},
      {"coin", {Family::Coin, 0}},
      {"padlock", {Family::Lock, 0}},
      {"star_on", {Family::Star, 1}},
      {"star_off", {Family::Star, 0}},
      {"spin_wheel", {Family::SpinWheel, 0}},
      {"spin_wheel_rim", {Family::SpinWheel, 1}},
      {"spin_pin", {Family::SpinPin, 0}},
      {"bus_side", {Family::Bus, 0}},
  };
  AddAll(names, "flag_", kCountries, Family::Flag);
  AddAll(names, "level_", kLevelStates, Family::Level);
  AddAll(names, "level_offroad_", kOffRoadLevelStates, Family::Level);
  AddAll(names, "weather_", kWeathers, Family::Weather);
  AddAll(names, "prize_", kPrizes, Family::Prize);
  AddAll(names, "", kSteeringChoices, Family::Steering);
  AddAll(names, "backdrop_", kBackdrops, Family::Backdrop);
  for (int i = 1; i <= kAvatars; ++i) names.push_back({"avatar_driver_" + std::to_string(i), {Family::Avatar, i}});
  return names;
}

}  // namespace

const Names& MenuIconStyle::Names() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Inside this body Names means the method, not the list type above, hence auto.
  static const auto names = MakeNames();
  return names;
}

}  // namespace game
