/*
 * Checks which actions count as held, which action a controller button gives, and how a raw stick
 * reading becomes a value from -1 to 1.
 */
#include "platform/desktop/key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(KeyMapTest, HeldAndOneShotActions) {
  EXPECT_TRUE(IsHeldAction(InputAction::Throttle));
  EXPECT_TRUE(IsHeldAction(InputAction::Handbrake));
  EXPECT_FALSE(IsHeldAction(InputAction::Horn));
  EXPECT_FALSE(IsHeldAction(InputAction::GearReverse));
}

TEST(KeyMapTest, EveryButtonIsBoundOnce) {
  std::set<int> buttons;
  for (const ButtonBinding& b : kButtonBindings)
    EXPECT_TRUE(buttons.insert(b.button).second) << "button bound twice: " << b.button;
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_Y), InputAction::CameraMode);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_START), InputAction::Pause);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), InputAction::IndicatorLeft);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), InputAction::IndicatorRight);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_GUIDE), InputAction::None);
}

TEST(KeyMapTest, StickAxisHasDeadZoneAndFullRange) {
  EXPECT_EQ(AxisValue(0), 0.f);
  EXPECT_EQ(AxisValue(3000), 0.f);  // inside the dead zone
  EXPECT_FLOAT_EQ(AxisValue(32767), 1.f);
  // The negative end reaches one step further than the positive one, so dividing by 32767 alone
  // would give slightly less than -1.
  EXPECT_FLOAT_EQ(AxisValue(-32768), -1.f);
  // 16000 is about 0.49 of full travel; checking a band leaves the exact curve past the dead zone
  // open.
  EXPECT_GT(AxisValue(16000), 0.3f);
  EXPECT_LT(AxisValue(16000), 0.5f);
  EXPECT_FLOAT_EQ(AxisValue(-16000), -AxisValue(16000));
}

}  // namespace
}  // namespace engine
