#include "state/ui_fader.h"

#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

class UIFaderTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    auto* canvas = engine::GameObject::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    fader = scenes::BuildUIFader(*canvas);
    image = fader->img.get();
    image->color = {0.2f, 0.3f, 0.4f, 0.f};
  }

  // The overlay's alpha after each of n frames of 1/50 s.
  std::vector<float> AlphaPerFrame(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      engine->Step(1.0 / 50.0);
      out.push_back(image->color.a);
    }
    return out;
  }

  UIFader* fader = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(UIFaderTest, FadeOutStepsByTheFrameTimeAndEndsExactlyOpaque) {
  fader->Fade(FADE::FadeOut, 1.f, 0.f);
  const std::vector<float> alpha = AlphaPerFrame(60);
  // Frame 1 ends the (zero) start delay and shows alpha 0; each later frame
  // adds frame time / duration.
  for (int k = 0; k < 50; ++k)
    EXPECT_NEAR(alpha[static_cast<std::size_t>(k)], 0.02f * static_cast<float>(k), 1e-4) << k;
  int firstOpaque = -1;
  for (int k = 0; k < 60 && firstOpaque < 0; ++k)
    if (alpha[static_cast<std::size_t>(k)] == 1.f) firstOpaque = k + 1;
  // Fifty float steps of 0.02 sum to just below 1, so a 51st step runs
  // (alpha 0.99999...) and frame 52 sets the target exactly.
  EXPECT_EQ(firstOpaque, 52);
  EXPECT_GT(alpha[50], 0.999f);
  EXPECT_EQ(alpha.back(), 1.f);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.2f, 0.3f, 0.4f));
}

TEST_F(UIFaderTest, FadeInEndsTransparentWithTheImageDisabled) {
  fader->Fade(FADE::FadeIn, 0.4f, 0.f);
  const std::vector<float> alpha = AlphaPerFrame(2);
  EXPECT_TRUE(image->enabled());
  EXPECT_FLOAT_EQ(alpha[0], 1.f);
  EXPECT_NEAR(alpha[1], 0.95f, 1e-5);
  AlphaPerFrame(30);
  EXPECT_EQ(image->color.a, 0.f);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIFaderTest, StartDelayRunsOnGameTimeFirst) {
  fader->Fade(FADE::FadeOut, 0.2f, 0.5f);
  AlphaPerFrame(24);
  EXPECT_FALSE(image->enabled());
  AlphaPerFrame(2);
  EXPECT_TRUE(image->enabled());
}

TEST_F(UIFaderTest, CallsThatDoNothing) {
  fader->Fade(FADE::FadeInOut, 1.f, 0.f);
  AlphaPerFrame(5);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->color.a, 0.f);

  int fired = 0;
  fader->OnComplete.Add([&] { ++fired; });
  fader->img = nullptr;
  fader->Fade(FADE::FadeOut, 0.1f, 0.f);
  fader->FadeInOut(0.1f, 0.f);
  AlphaPerFrame(30);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIFaderTest, FadeInOutFiresAtTheOpaqueMomentAndReturns) {
  std::vector<float> alphaAtEvent;
  fader->OnComplete.Add([&] { alphaAtEvent.push_back(image->color.a); });
  fader->FadeInOut(0.5f, 0.f);
  const std::vector<float> alpha = AlphaPerFrame(60);
  ASSERT_EQ(alphaAtEvent.size(), 1u);
  int eventFrame = -1;
  for (int k = 0; k < 60 && eventFrame < 0; ++k)
    if (alpha[static_cast<std::size_t>(k)] == 1.f) eventFrame = k;
  // Frame 1 ends the start delay; 25 steps of 0.04 later, frame 26 fires
  // the event and is drawn opaque; the overlay then clears over as long again.
  EXPECT_EQ(eventFrame, 25);
  EXPECT_LT(alphaAtEvent[0], 1.f);
  EXPECT_NEAR(alpha[static_cast<std::size_t>(eventFrame) + 1], 0.96f, 1e-4);
  EXPECT_EQ(alpha.back(), 0.f);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIFaderTest, CompletionHookLastRegistrationWins) {
  std::vector<std::string> ran;
  // Each caller: remove every listener, add its own continuation, fade.
  fader->OnComplete.RemoveAllListeners();
  fader->OnComplete.Add([&] { ran.push_back("move bus to pump"); });
  fader->FadeInOut(0.2f, 0.f);
  AlphaPerFrame(3);
  fader->OnComplete.RemoveAllListeners();
  fader->OnComplete.Add([&] { ran.push_back("doors closed"); });
  AlphaPerFrame(30);
  EXPECT_EQ(ran, std::vector<std::string>{"doors closed"});

  // A continuation whose owner is gone never runs.
  auto* owner = engine::GameObject::Create("Stop");
  fader->OnComplete.RemoveAllListeners();
  fader->OnComplete.AddBound(owner, [&] { ran.push_back("gone"); });
  fader->FadeInOut(0.2f, 0.f);
  engine::Destroy(owner);
  AlphaPerFrame(30);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(UIFaderTest, AFrozenGameHoldsTheFade) {
  fader->FadeInOut(0.2f, 0.f);
  AlphaPerFrame(5);
  engine::Time::SetTimeScale(0.f);
  AlphaPerFrame(1);  // shows the step the last running frame made
  const float held = image->color.a;
  AlphaPerFrame(100);
  EXPECT_EQ(image->color.a, held);
  engine::Time::SetTimeScale(1.f);
  AlphaPerFrame(30);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIFaderTest, ANonPositiveDurationEndsAtOnce) {
  fader->Fade(FADE::FadeOut, -1.f, -3.f);
  AlphaPerFrame(3);
  EXPECT_EQ(image->color.a, 1.f);
}

}  // namespace
}  // namespace game::test
