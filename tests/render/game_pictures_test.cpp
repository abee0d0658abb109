// The game's pictures draw within the box they are given, whatever its shape,
// and each draws something.

#include "platform/ui/sprite_canvas.h"
#include "platform/ui/sprite_painters.h"
#include "render/pictures/game_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Records how many shapes a painter drew and the box they cover.
class RecordingCanvas final : public engine::SpriteCanvas {
 public:
  int shapes = 0;
  int captions = 0;
  glm::vec2 lo{1e9f}, hi{-1e9f};

  void Rect(glm::vec2 min, glm::vec2 max, glm::vec4) override { Cover(min), Cover(max); }
  void Frame(glm::vec2 min, glm::vec2 max, float, glm::vec4) override { Cover(min), Cover(max); }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4) override { Cover(a), Cover(b), Cover(c); }
  void Circle(glm::vec2 centre, float radius, glm::vec4, float) override {
    Cover(centre - radius), Cover(centre + radius);
  }
  void Caption(const std::string&, glm::vec2 centre, int, glm::vec4) override {
    ++captions;
    Cover(centre);
  }

 private:
  void Cover(glm::vec2 p) {
    ++shapes;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

TEST(GamePicturesTest, EveryPictureDrawsInsideItsBox) {
  engine::SpritePainters painters;
  game::RegisterGamePictures(painters);
  ASSERT_GT(painters.Names().size(), 60U);
  // A wide box, a tall one and a square, away from the origin.
  const glm::vec2 boxes[][2] = {{{100.f, 200.f}, {500.f, 300.f}}, {{50.f, 40.f}, {150.f, 360.f}}, {{300.f, 300.f}, {420.f, 420.f}}};
  for (const std::string& name : painters.Names()) {
    for (const auto& box : boxes) {
      RecordingCanvas canvas;
      const engine::SpriteArea area{box[0], box[1], glm::vec4(1.f), glm::vec4(1.f), 0.3f, 12.5};
      (*painters.Find(name))(canvas, area);
      EXPECT_GT(canvas.shapes, 0) << name;
      // Frames and glows may reach a little past the edge, never far.
      const float margin = 0.15f * std::min(box[1].x - box[0].x, box[1].y - box[0].y);
      EXPECT_GE(canvas.lo.x, box[0].x - margin) << name;
      EXPECT_GE(canvas.lo.y, box[0].y - margin) << name;
      EXPECT_LE(canvas.hi.x, box[1].x + margin) << name;
      EXPECT_LE(canvas.hi.y, box[1].y + margin) << name;
    }
  }
}

TEST(GamePicturesTest, NamesAreExactAndCaseMatters) {
  engine::SpritePainters painters;
  game::RegisterGamePictures(painters);
  for (const char* name : {"flag_canada", "sign_turn_left", "steering_wheel", "steering_Wheel", "icon_pause", "star_on"})
    EXPECT_TRUE(painters.Has(name)) << name;
  // Nothing is guessed from part of a name or its case.
  for (const char* name : {"FLAG_Canada", "my_steering_wheel_2", "pause", "sign_", "", "flag_"})
    EXPECT_FALSE(painters.Has(name)) << name;
}

}  // namespace
