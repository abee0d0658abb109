// The desktop folder is built into the windowed executable only, so the pure
// sprite-name decisions are compiled into this test directly.
#include "platform/desktop/road_sign_style.cpp"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

using Kind = RoadSignStyle::Kind;
using Shape = RoadSignStyle::Shape;

struct Case {
  const char* sprite;
  Kind kind;
  Shape shape;
};

// The sprites of the level's sign table, each with its own picture on the body road signs of its kind have.
TEST(RoadSignStyleTest, EachSignOfTheTableHasItsOwnPicture) {
  const Case cases[] = {
      {"sign_turn_left", Kind::TurnLeft, Shape::Mandatory},
      {"sign_turn_right", Kind::TurnRight, Shape::Mandatory},
      {"sign_animals", Kind::Animals, Shape::Warning},
      {"sign_dangerous_curve", Kind::DangerousCurve, Shape::Warning},
      {"sign_slippery", Kind::Slippery, Shape::Warning},
      {"sign_tunnel", Kind::Tunnel, Shape::Warning},
      {"sign_brakes", Kind::Brakes, Shape::Warning},
      {"sign_slope_down", Kind::SlopeDown, Shape::Warning},
      {"sign_slope_up", Kind::SlopeUp, Shape::Warning},
      {"sign_destination", Kind::Destination, Shape::Information},
      {"sign_bridge", Kind::Bridge, Shape::Warning},
      {"sign_speed_camera", Kind::SpeedCamera, Shape::Information},
      {"sign_low_fuel", Kind::LowFuel, Shape::Information},
  };
  std::set<Kind> seen;
  for (const Case& c : cases) {
    const RoadSignStyle style = RoadSignStyle::For(c.sprite);
    EXPECT_EQ(style.kind, c.kind) << c.sprite;
    EXPECT_EQ(style.shape, c.shape) << c.sprite;
    EXPECT_TRUE(seen.insert(style.kind).second) << c.sprite << " shares its picture";
  }
  EXPECT_EQ(RoadSignStyle::For("Sign_Turn_RIGHT").kind, Kind::TurnRight) << "names match without regard to case";
}

TEST(RoadSignStyleTest, UnknownSignsGetAPlainBoard) {
  for (const char* sprite : {"sign_", "sign_stop", "sign_turn_right_2", "sign_low", "SIGN_GIRAFFES"}) {
    const RoadSignStyle style = RoadSignStyle::For(sprite);
    EXPECT_EQ(style.kind, Kind::Board) << sprite;
    EXPECT_EQ(style.shape, Shape::Plain) << sprite;
  }
}

// Names that are no road sign are left to the other painters, the level's wheel and arrows among them.
TEST(RoadSignStyleTest, OtherNamesAreLeftToTheCaller) {
  for (const char* sprite : {"", "sign", "signs", "steering_wheel", "steer_right", "turn_right", "design_tunnel",
                             "road_sign_tunnel"})
    EXPECT_EQ(RoadSignStyle::For(sprite).kind, Kind::None) << sprite;
}

}  // namespace
}  // namespace engine
