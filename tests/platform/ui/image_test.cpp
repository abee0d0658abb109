/*
 * Checks which part of an Image a fill leaves visible, and which fill amounts are accepted.
 * FillCovers is asked about single points of the rect, so no canvas, layout or rendering is
 * involved.
 */
#include "platform/ui/image.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Points are fractions of the rect with (0, 0) at the bottom left, so y 0.9 is near the top. What
// origin means depends on the method: 1 is the right edge for Horizontal and the top for Vertical.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  glm::vec2 inside;   // a point drawn
  glm::vec2 outside;  // a point not drawn
};

TEST(UiImage, FillCoversTheRightPartOfTheRect) {
  // Filling 0.3 from the right covers x above 0.7, so 0.8 is drawn and 0.6 is not. A clockwise
  // quarter from the bottom sweeps towards the left and covers the bottom-left quadrant. Origin 5
  // gives the same result as origin 1.
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"radial 360 from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {"radial 360 from the bottom, anticlockwise", FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.25f},
       {0.25f, 0.25f}},
      {"radial 360 from the top, three quarters", FillMethod::Radial360, 2, true, 0.75f, {0.25f, 0.25f},
       {0.25f, 0.75f}},
      {"radial 180 about the bottom edge", FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.3f}, {0.8f, 0.3f}},
      {"radial 90 about the bottom-left corner", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {"origin wraps", FillMethod::Horizontal, 5, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
  };
  Engine e;
  auto* image = GameObject::Create("Gauge")->AddComponent<Image>();
  image->type = ImageType::Filled;
  // One image serves all the cases, so each pass sets all four fill settings and nothing carries
  // over.
  for (const FillCase& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    EXPECT_TRUE(image->FillCovers(c.inside)) << c.name;
    EXPECT_FALSE(image->FillCovers(c.outside)) << c.name;
  }
  image->SetFillAmount(0.f);
  EXPECT_FALSE(image->FillCovers({0.5f, 0.5f}));
  // The amount is still 0 here, so the point is covered only because the type no longer uses it.
  image->type = ImageType::Simple;
  EXPECT_TRUE(image->FillCovers({0.5f, 0.5f})) << "only a Filled image hides a part";
}

TEST(UiImage, FillAmountIsClampedAndRefusesNaN) {
  Engine e;
  e.log.echo = false;
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
  image->SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
  // A value strictly between the limits shows that NaN keeps the old amount instead of clamping to
  // 0 or 1.
  image->SetFillAmount(0.4f);
  image->SetFillAmount(NAN);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
  // Only the NaN is logged; the two clamped values pass silently.
  EXPECT_EQ(e.log.TakeLines().size(), 1u);
}

}  // namespace
}  // namespace engine
