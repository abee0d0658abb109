// The text reveal and the intro's driver figure, on game time.

#include "menus/auto_type_text.h"
#include "menus/moving_driver_chapi.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RevealTest : public ::testing::Test {
 protected:
  RevealTest() { e.log.echo = false; }
  void Seconds(double s) {
    // The frame count is rounded, not cut off: 0.4 s divided by the frame time may land just under
    // 24, and cutting would lose a frame.
    for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) e.Step(kFrame);
  }
  // A title with its reveal, inactive until shown.
  engine::Text* Title(const std::string& line) {
    // The object is inactive while it is built, so the line is already in place when activation
    // makes the reveal read it.
    auto* o = engine::GameObject::Create("titleText");
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    text->text = line;
    reveal = o->AddComponent<game::AutoTypeText>();
    return text;
  }
  engine::Engine e;
  game::AutoTypeText* reveal = nullptr;
};

TEST_F(RevealTest, ShowingEmptiesTheLineAndWritesItWholeHalfASecondLater) {
  engine::Text* text = Title("OFF ROAD");
  text->gameObject().SetActive(true);
  // No frame has run yet: activation itself moves the line into word and empties the text.
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(reveal->word, "OFF ROAD");
  Seconds(0.4);
  EXPECT_EQ(text->text, "") << "nothing shows before 0.5 s";
  Seconds(0.2);
  EXPECT_EQ(text->text, "OFF ROAD") << "the whole line at once";
}

TEST_F(RevealTest, HidingEmptiesTheLineAndShowingAgainRevealsTheSameLine) {
  engine::Text* text = Title("OFF ROAD");
  text->gameObject().SetActive(true);
  Seconds(1.0);
  text->gameObject().SetActive(false);
  EXPECT_EQ(text->text, "");
  // The text is empty at this point, so the line has to come from what the reveal kept. Reading
  // the text afresh would lose it.
  text->gameObject().SetActive(true);
  Seconds(0.6);
  EXPECT_EQ(text->text, "OFF ROAD");
}

TEST_F(RevealTest, TheRevealWaitsOnGameTimeAndStopsWhenTheComponentIsDisabled) {
  engine::Text* text = Title("OFF ROAD");
  text->gameObject().SetActive(true);
  // Frames still run at scale 0, but game time stands still, so the half second is still pending
  // when the component is disabled below.
  engine::Time::SetTimeScale(0.f);
  Seconds(2.0);
  EXPECT_EQ(text->text, "") << "a frozen game reveals nothing";
  engine::Time::SetTimeScale(1.f);
  reveal->SetEnabled(false);
  Seconds(1.0);
  EXPECT_EQ(text->text, "") << "a disabled reveal writes nothing later";
}

TEST_F(RevealTest, DriverFigureIsVisibleFromSixToThirteenSecondsAfterItsObjectIsCreated) {
  auto* figure = engine::GameObject::Create("movingDriverChapi");
  // The figure is a child, so it can be hidden while the object that carries the timing component
  // stays active.
  auto* driver = engine::GameObject::Create("driverContainer", figure);
  driver->SetActive(false);
  figure->AddComponent<game::movingDriverChapi>()->driverContainer = driver;
  // The times count from the start, and the loop steps only the difference: 5.9, 0.2, 6.8, 0.2 and
  // 6.9 s.
  const std::pair<double, bool> checks[] = {{5.9, false}, {6.1, true}, {12.9, true}, {13.1, false}, {20.0, false}};
  double now = 0.0;
  for (const auto& [at, visible] : checks) {
    Seconds(at - now);
    now = at;
    EXPECT_EQ(driver->activeSelf(), visible) << "at " << at << " s";
  }
}

}  // namespace
