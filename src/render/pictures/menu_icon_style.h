#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// Which drawn picture a menu sprite stands for: a family and its variant.
struct MenuIconStyle {
  enum class Family {
    None,
    Button,      // a rounded, shaded button in the image's colour
    Panel,       // a rounded card in the image's colour
    Track,       // a slider's pill-shaped track or fill in the image's colour
    Backdrop,    // a full-screen sky over a skyline and a road, or over fields; variant = a BackdropKind
    Highlight,   // a thick gold frame around a chosen picture
    Glow,        // a soft ring around the current level
    Avatar,      // a driver's face; variant = the number in the name
    Flag,        // a country flag; variant = a Country
    Level,       // a level tile; variant = a LevelState, plus kOffRoadTile for the wooden off-road one
    Weather,     // a sky tile with its weather; variant = a WeatherKind
    Coin,
    Lock,
    Star,        // variant 1 = a filled star, 0 = an empty one
    SpinWheel,   // eight coloured segments with pegs, turned with the object; variant 1 = the blur rim
    SpinPin,     // the pointer above the wheel
    Prize,       // variant = a PrizeKind
    Bus,         // a side view of a bus in the image's colour
    Steering,    // a steering choice of the settings panel; variant = a SteeringKind
  };
  enum Country { Unknown = 0, Canada, Brazil, Germany, India, Japan, Kenya, Mexico, Turkey, France, Italy, Usa, China };
  enum LevelState { LevelLocked = 0, LevelCompleted, LevelSelected, LevelReward };
  static constexpr int kOffRoadTile = 4;
  enum WeatherKind { Sunny = 0, Night, Thunder, Rainy, Cloudy, Snow };
  enum PrizeKind { CoinsSmall = 0, CoinsStack, CoinsBag, CoinsChest, Horn, Empty };
  enum BackdropKind { Day = 0, Dusk, Dark, Countryside };
  enum SteeringKind { SteeringWheel = 0, SteeringButtons, SteeringTilt };

  Family family = Family::None;
  int variant = 0;

  // Every menu sprite name, exactly as the scenes write it, with its picture.
  static const std::vector<std::pair<std::string, MenuIconStyle>>& Names();
};

}  // namespace game
