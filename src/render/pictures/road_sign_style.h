#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// Which road sign a "sign_..." sprite shows: its picture and its body.
struct RoadSignStyle {
  enum class Kind {
    None,
    Board,  // a plain neutral board without a picture of its own
    TurnLeft,
    TurnRight,
    Animals,
    DangerousCurve,
    Slippery,
    Tunnel,
    Brakes,
    SlopeDown,
    SlopeUp,
    Destination,
    Bridge,
    SpeedCamera,
    LowFuel,
  };
  // The sign's body, as road signs group them.
  enum class Shape {
    None,
    Plain,        // a light grey board with a dark edge
    Warning,      // a white triangle with a red border and a black pictogram
    Mandatory,    // a blue disc with a white pictogram
    Information,  // a blue rectangle with a white pictogram
  };

  Kind kind = Kind::None;
  Shape shape = Shape::None;

  // Every road-sign sprite name, exactly as the level data writes it, with its sign.
  static const std::vector<std::pair<std::string, RoadSignStyle>>& Names();
};

}  // namespace game
