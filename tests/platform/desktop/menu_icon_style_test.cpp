// The desktop folder is built into the windowed executable only, so the pure
// sprite-name decisions are compiled into this test directly.
#include "platform/desktop/menu_icon_style.cpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Family = MenuIconStyle::Family;

struct Case {
  const char* sprite;
  Family family;
  // What the number means depends on the family: the avatar's own number, one of the style's
  // enumerators, or a plain 0 or 1 as for star_off and star. Families with a single picture use 0.
  int variant;
};

TEST(MenuIconStyleTest, SpriteNamesPickTheirPicture) {
  // Avatar_Driver_12 and FLAG_Japan show that case is ignored for those families, while the
  // steering names are listed with their capitals because the lower-case spellings are not the
  // menus' own. An unknown ending does not always lose its family: flag_atlantis becomes Unknown,
  // weather_fog falls back to Cloudy and backdrop_mars to Day. level_glow shares the level prefix
  // but has a family of its own.
  const Case cases[] = {
      {"avatar_driver_1", Family::Avatar, 1},
      {"avatar_driver_6", Family::Avatar, 6},
      {"Avatar_Driver_12", Family::Avatar, 12},
      {"flag_canada", Family::Flag, MenuIconStyle::Canada},
      {"flag_turkey", Family::Flag, MenuIconStyle::Turkey},
      {"FLAG_Japan", Family::Flag, MenuIconStyle::Japan},
      {"flag_atlantis", Family::Flag, MenuIconStyle::Unknown},
      {"level_locked", Family::Level, MenuIconStyle::LevelLocked},
      {"level_completed", Family::Level, MenuIconStyle::LevelCompleted},
      {"level_selected", Family::Level, MenuIconStyle::LevelSelected},
      {"level_reward", Family::Level, MenuIconStyle::LevelReward},
      {"level_glow", Family::Glow, 0},
      {"weather_sunny", Family::Weather, MenuIconStyle::Sunny},
      {"weather_night", Family::Weather, MenuIconStyle::Night},
      {"weather_thunder", Family::Weather, MenuIconStyle::Thunder},
      {"weather_rainy", Family::Weather, MenuIconStyle::Rainy},
      {"weather_cloudy", Family::Weather, MenuIconStyle::Cloudy},
      {"weather_snow", Family::Weather, MenuIconStyle::Snow},
      {"weather_fog", Family::Weather, MenuIconStyle::Cloudy},
      {"coin", Family::Coin, 0},
      {"padlock", Family::Lock, 0},
      {"star", Family::Star, 1},
      {"star_off", Family::Star, 0},
      {"spin_wheel", Family::SpinWheel, 0},
      {"spin_wheel_rim", Family::SpinWheel, 1},
      {"spin_pin", Family::SpinPin, 0},
      {"prize_coins_small", Family::Prize, MenuIconStyle::CoinsSmall},
      {"prize_coins_chest", Family::Prize, MenuIconStyle::CoinsChest},
      {"prize_coins_bag", Family::Prize, MenuIconStyle::CoinsBag},
      {"prize_coins_stack", Family::Prize, MenuIconStyle::CoinsStack},
      {"prize_horn", Family::Prize, MenuIconStyle::Horn},
      {"prize_empty", Family::Prize, MenuIconStyle::Empty},
      {"bus_side", Family::Bus, 0},
      {"steering_Wheel", Family::Steering, MenuIconStyle::SteeringWheel},
      {"steering_Buttons", Family::Steering, MenuIconStyle::SteeringButtons},
      {"steering_Tilt", Family::Steering, MenuIconStyle::SteeringTilt},
      {"button", Family::Button, 0},
      {"panel", Family::Panel, 0},
      {"slider_background", Family::Track, 0},
      {"slider_fill", Family::Track, 0},
      {"highlight_frame", Family::Highlight, 0},
      {"backdrop_day", Family::Backdrop, MenuIconStyle::Day},
      {"backdrop_dusk", Family::Backdrop, MenuIconStyle::Dusk},
      {"backdrop_dark", Family::Backdrop, MenuIconStyle::Dark},
      {"backdrop_mars", Family::Backdrop, MenuIconStyle::Day},
  };
  // Family and variant are checked apart, with the sprite name in each message, so one wrong row
  // does not hide the others.
  for (const Case& c : cases) {
    const MenuIconStyle style = MenuIconStyle::For(c.sprite);
    EXPECT_EQ(style.family, c.family) << c.sprite;
    EXPECT_EQ(style.variant, c.variant) << c.sprite;
  }
}

// Names the menus do not own stay with the level painter: its HUD icons and plain rects.
TEST(MenuIconStyleTest, OtherNamesAreLeftToTheCaller) {
  // Most of these are near misses. coinage and buttons begin with owned names, so coin and button
  // must match as whole words. level_ and level_unknown have an owned prefix without a known
  // ending, and get no fallback as flags and weather do. steering_wheel and steering_tilt differ
  // from the menu names only in case.
  for (const char* sprite : {"", "pause", "steering_wheel", "steering_tilt", "steering_wheel_knob", "level_", "level_unknown", "top_down_camera",
                             "screen_drops", "slider_knob", "coinage", "buttons"})
    EXPECT_EQ(MenuIconStyle::For(sprite).family, Family::None) << sprite;
}

TEST(MenuIconStyleTest, AvatarsWithoutANumberKeepOneLookEach) {
  // There is no number to read, so the variant has to come from the name itself. It must be the
  // same on each call and for either case, or the same avatar could change its look.
  const MenuIconStyle a = MenuIconStyle::For("avatar_pilot");
  EXPECT_EQ(a.family, Family::Avatar);
  EXPECT_EQ(a.variant, MenuIconStyle::For("AVATAR_PILOT").variant);
  EXPECT_GE(a.variant, 0);
  // A long run of digits is no index: it must not overflow.
  EXPECT_GE(MenuIconStyle::For("avatar_99999999999999").variant, 0);
}

}  // namespace
}  // namespace engine
