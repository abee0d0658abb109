#pragma once

#include <string>

namespace engine {

// Which road sign a "sign_..." sprite name shows, decided from the name alone
// (without regard to case) so it can be checked without a window.
struct RoadSignStyle {
  enum class Kind {
    None,  // not a road sign: the caller draws it its own way
    Board,  // a "sign_" name without a picture of its own: a plain neutral board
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

  static RoadSignStyle For(const std::string& sprite);
};

}  // namespace engine
