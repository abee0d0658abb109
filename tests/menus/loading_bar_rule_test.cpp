#include "menus/loading_bar_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kFrame = 1.f / 60.f;

// Frames from an empty bar to a full one for a scene that is ready at once.
int FramesToFull(float rate) {
  float fill = 0.f;
  int frames = 0;
  while (fill < 1.f && frames < 10000) {
    fill = std::fmin(1.f, game::LoadingBarStep(fill, 0.9f, kFrame, rate));
    ++frames;
  }
  return frames;
}

TEST(LoadingBarRule, ApproachesPastFullAtItsRate) {
  struct Case {
    float rate;
    int frames;
  };
  for (const Case c : {Case{0.6f, 449}, Case{1.f, 269}}) EXPECT_EQ(FramesToFull(c.rate), c.frames) << c.rate;
}

TEST(LoadingBarRule, ExponentialApproachTowardsTheProgressPlusAStep) {
  // A tenth of the way per frame at 6 per second.
  EXPECT_FLOAT_EQ(game::LoadingBarStep(0.f, 0.9f, kFrame, 6.f), 0.101111111f);
  // A frame long enough for the whole way lands on the target, no further.
  EXPECT_FLOAT_EQ(game::LoadingBarStep(0.2f, 0.5f, 1.f, 3.f), 0.61111111f);
  // No time, no movement: a frozen game holds the bar.
  EXPECT_EQ(game::LoadingBarStep(0.4f, 0.9f, 0.f, 1.f), 0.4f);
  EXPECT_EQ(game::LoadingBarStep(0.4f, 0.9f, kFrame, std::numeric_limits<float>::quiet_NaN()), 0.4f);
}

}  // namespace
