/*
 * Lists the road-sign sprite names, each with the pictogram and body that RoadSignPainter::Paint
 * draws for it. Kind and shape are chosen separately, so a row has to pair them sensibly: the
 * warning pictograms are drawn in black for a white face, the others in white for a blue one.
 */
#include "render/pictures/road_sign_style.h"

namespace game {

namespace {

using Kind = RoadSignStyle::Kind;
using Shape = RoadSignStyle::Shape;

}  // namespace

const std::vector<std::pair<std::string, RoadSignStyle>>& RoadSignStyle::Names() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::pair<std::string, RoadSignStyle>> names = {
      {"sign_board", {Kind::Board, Shape::Plain}},
      {"sign_turn_left", {Kind::TurnLeft, Shape::Mandatory}},
      {"sign_turn_right", {Kind::TurnRight, Shape::Mandatory}},
      {"sign_animals", {Kind::Animals, Shape::Warning}},
      {"sign_dangerous_curve", {Kind::DangerousCurve, Shape::Warning}},
      {"sign_slippery", {Kind::Slippery, Shape::Warning}},
      {"sign_tunnel", {Kind::Tunnel, Shape::Warning}},
      {"sign_brakes", {Kind::Brakes, Shape::Warning}},
      {"sign_slope_down", {Kind::SlopeDown, Shape::Warning}},
      {"sign_slope_up", {Kind::SlopeUp, Shape::Warning}},
      {"sign_bridge", {Kind::Bridge, Shape::Warning}},
      {"sign_destination", {Kind::Destination, Shape::Information}},
      {"sign_speed_camera", {Kind::SpeedCamera, Shape::Information}},
      {"sign_low_fuel", {Kind::LowFuel, Shape::Information}},
  };
  return names;
}

}  // namespace game
