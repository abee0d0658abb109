/*
 * Runs a counter that writes a number rising or falling from a start to a target value into a text
 * field while a coin sound loops. The tests set the values, start the count and step the engine in
 * frames of a sixtieth of a second, so 30 frames are half of a one-second count. Text and sound
 * are then read through the counter's own fields.
 */
#include "menus/text_value_animator.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextValueAnimatorTest : public ::testing::Test {
 protected:
  TextValueAnimatorTest() {
    engine.log.echo = false;
    auto* o = engine::GameObject::Create("CoinCounter");
    counter = o->AddComponent<game::TextValueAnimator>();
    counter->textField = o->AddComponent<engine::Text>();
    auto* source = o->AddComponent<engine::AudioSource>();
    // Not playing by itself, so a playing sound can only come from a started count. The clip lasts
    // half a second and has to loop to cover a longer count.
    source->playOnAwake = false;
    source->loop = true;
    source->SetClip(engine::AudioClip::Create("coins", 0.5f));
    counter->coinAD = source;
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }
  std::string Shown() const { return counter->textField->text; }
  bool CoinSound() const { return counter->coinAD->isPlaying(); }

  // The member shares its name with the namespace; names before a double colon still find the
  // namespace, so both can be used side by side.
  engine::Engine engine;
  game::TextValueAnimator* counter = nullptr;
};

TEST_F(TextValueAnimatorTest, CountsUpOverItsDurationWithTheCoinSound) {
  counter->startValue = 0;
  counter->targetValue = 150;
  counter->duration = 1.f;
  counter->StartTextAnimation();
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(CoinSound());
  Frames(30);
  EXPECT_EQ(Shown(), "75");
  // Now 60 frames in, a full second, and the sound is still on; the target and the silence are
  // checked one frame later.
  Frames(30);
  EXPECT_TRUE(CoinSound());
  Frames(1);
  EXPECT_EQ(Shown(), "150");
  EXPECT_FALSE(CoinSound());
  Frames(60);
  EXPECT_EQ(Shown(), "150");
}

TEST_F(TextValueAnimatorTest, EdgeValuesEndOnTheTarget) {
  struct Case {
    int start;
    int target;
    float duration;
    int frames;        // after the start
    const char* shown;
  };
  // Halfway from 100 to 41 is 100 - 29.5 = 70.5. Truncation drops the fraction, which rounds a
  // falling positive count down and a negative one up.
  const Case cases[] = {
      {0, 150, 0.f, 0, "150"},    // no duration: the target at once
      {0, 150, -1.f, 0, "150"},
      {100, 41, 1.f, 30, "70"},   // counting down: 70.5 shows 70
      {0, -7, 1.f, 30, "-3"},     // -3.5 shows -3: truncated towards zero
      {0, 2000000000, 1.f, 120, "2000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    counter->startValue = c.start;
    counter->targetValue = c.target;
    counter->duration = c.duration;
    counter->StartTextAnimation();
    Frames(c.frames);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(TextValueAnimatorTest, AStartDuringACountCountsAgainFromTheStart) {
  counter->targetValue = 100;
  counter->duration = 1.f;
  counter->StartTextAnimation();
  // The first count is at three quarters here. The restart must show 0 again, and 30 frames later
  // half of 100.
  Frames(45);
  counter->StartTextAnimation();
  EXPECT_EQ(Shown(), "0");
  Frames(30);
  EXPECT_EQ(Shown(), "50") << "one count at the normal pace";
}

TEST_F(TextValueAnimatorTest, HidingTheCounterMidCountStopsTheCoinSound) {
  counter->targetValue = 100;
  counter->duration = 1.f;
  counter->StartTextAnimation();
  Frames(10);
  counter->gameObject().SetActive(false);
  EXPECT_FALSE(CoinSound());
}

}  // namespace
