/*
 * Feeds fixed frame times to two frame-rate counters and checks both their numbers and the text
 * they write. FPSDisplay refreshes once per 0.5 s interval, so the frame counts here are chosen to
 * end just after a refresh. FpsChecker shows a whole number rounded up. The last test calls the
 * two formatting functions directly, without an engine.
 */
#include "render/fps_display.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "render/fps_checker.h"
#include "render_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class FpsTest : public RenderTest {
 protected:
  FPSDisplay* AddDisplay() {
    engine::GameObject* go = engine::GameObject::Create("FPSDisplay");
    // The text is added before the display, which is not given it and must find it on its own
    // object.
    text = go->AddComponent<engine::Text>();
    return go->AddComponent<FPSDisplay>();
  }
  engine::Text* text = nullptr;
};

TEST_F(FpsTest, SteadyFiftyFramesASecondReadsFiftyAndTwentyMilliseconds) {
  FPSDisplay* display = AddDisplay();
  // 25 frames of 0.02 s fill the interval; the other 5 show that the count starts over.
  Frames(30, 1.0 / 50.0);  // one interval of 0.5 s, and a few frames into the next
  EXPECT_EQ(display->uguiText.get(), text) << "finds the text on its own object";
  EXPECT_EQ(text->text, "50.00 FPS (20.0 ms)");
  EXPECT_NEAR(display->currentFPS, 50.f, 1e-3f);
  EXPECT_LT(display->frames, 25) << "the counters restart after each interval";
}

TEST_F(FpsTest, MedianLearnsTowardTheRateByAFractionOfTheAverage) {
  FPSDisplay* display = AddDisplay();
  display->showMedian = true;
  // 26 frames last 0.52 s, so just one refresh has happened.
  Frames(26, 1.0 / 50.0);
  // average = 0 + (50 - 0) x 0.1 = 5; median moves by min(5 x 0.05, 50).
  EXPECT_NEAR(display->average, 5.f, 1e-3f);
  EXPECT_NEAR(display->median, 0.25f, 1e-4f);
  // The shown rate is now the median, and its frame time follows from it: 1000 / 0.25 = 4000 ms.
  EXPECT_EQ(text->text, "0.25 FPS (4000.0 ms)");
  // This brings the total to 51 frames, or 1.02 s, just past the second refresh.
  Frames(25, 1.0 / 50.0);
  // average = 5 + 45 x 0.1 = 9.5; median += 9.5 x 0.05.
  EXPECT_NEAR(display->average, 9.5f, 1e-3f);
  EXPECT_NEAR(display->median, 0.725f, 1e-4f);

  display->ResetMedianAndAverage();
  EXPECT_EQ(display->median, 0.f);
  EXPECT_EQ(display->average, 0.f);
}

TEST_F(FpsTest, PausedGameReadsZeroWithoutAFrameTime) {
  FPSDisplay* display = AddDisplay();
  engine::Time::SetTimeScale(0.f);
  Frames(40, 1.0 / 60.0);
  EXPECT_EQ(display->currentFPS, 0.f);
  // A rate of 0 has no frame time, so dashes stand in for a division by zero.
  EXPECT_EQ(text->text, "0.00 FPS (-- ms)");
}

TEST_F(FpsTest, DisplayWithoutATextWarnsAndKeepsCounting) {
  FPSDisplay* display = AddTo<FPSDisplay>("Bare");
  Frames(40, 1.0 / 50.0);
  EXPECT_TRUE(Logged("no Text on this object"));
  EXPECT_NEAR(display->currentFPS, 50.f, 1e-3f);
}

TEST_F(FpsTest, CheckerShowsTheRateRoundedUp) {
  auto* checker = AddTo<FpsChecker>("FpsChecker");
  checker->fpsText = checker->gameObject().AddComponent<engine::Text>();
  Frames(20, 1.0 / 60.0);
  EXPECT_NEAR(checker->fps, 60.f, 1e-2f);
  EXPECT_EQ(checker->fpsText->text, "Fps 60");

  engine::Time::SetTimeScale(0.f);
  Frames(40, 1.0 / 60.0);  // past the interval that holds frames of both
  EXPECT_EQ(checker->fpsText->text, "Fps 0");
}

TEST(FpsFormatTest, TextsOfTheTwoCounters) {
  struct Case {
    float fps;
    const char* display;
    const char* checker;
  };
  // The checker rounds up, so 59.4 gives 60 and 144.5 gives 145, but a tiny excess such as
  // 60.00001 must not become 61.
  const Case cases[] = {
      {50.f, "50.00 FPS (20.0 ms)", "Fps 50"},
      {59.4f, "59.40 FPS (16.8 ms)", "Fps 60"},
      {60.00001f, "60.00 FPS (16.7 ms)", "Fps 60"},
      {144.5f, "144.50 FPS (6.9 ms)", "Fps 145"},
      {0.f, "0.00 FPS (-- ms)", "Fps 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FPSDisplay::Format(c.fps), c.display) << c.fps;
    EXPECT_EQ(FpsChecker::Format(c.fps), c.checker) << c.fps;
  }
}

}  // namespace
}  // namespace game::test
