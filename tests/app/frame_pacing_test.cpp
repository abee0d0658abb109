/*
 * Pins the shortest time a frame may take: nine tenths of a refresh with vsync (15 ms at 60 Hz),
 * whatever the cap says, and exactly one capped frame or nothing without it.
 */
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FramePacingTest, VsyncKeepsNearTheRefreshRateAndTheCapHoldsWithoutIt) {
  EXPECT_DOUBLE_EQ(MinFrameSeconds(true, 60, 0), 0.9 / 60) << "a swap that does not wait still stops near 60";
  EXPECT_DOUBLE_EQ(MinFrameSeconds(true, 144, 60), 0.9 / 144) << "the cap is for no vsync only";
  EXPECT_DOUBLE_EQ(MinFrameSeconds(true, 0, 60), 0.9 / 60) << "a display that gives no rate counts as 60 Hz";
  EXPECT_DOUBLE_EQ(MinFrameSeconds(false, 144, 60), 1.0 / 60);
  EXPECT_DOUBLE_EQ(MinFrameSeconds(false, 60, 0), 0.0) << "0: no cap, for benchmarks";
}

}  // namespace
}  // namespace app
