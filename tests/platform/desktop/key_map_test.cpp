#include "platform/desktop/key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(KeyMapTest, DrivingKeysAndOneShots) {
  EXPECT_EQ(ActionForKey(SDLK_UP), InputAction::Throttle);
  EXPECT_EQ(ActionForKey(SDLK_w), InputAction::Throttle);
  EXPECT_EQ(ActionForKey(SDLK_s), InputAction::Brake);
  EXPECT_EQ(ActionForKey(SDLK_LEFT), InputAction::SteerLeft);
  EXPECT_EQ(ActionForKey(SDLK_d), InputAction::SteerRight);
  EXPECT_EQ(ActionForKey(SDLK_SPACE), InputAction::Handbrake);
  EXPECT_EQ(ActionForKey(SDLK_r), InputAction::GearReverse);
  EXPECT_EQ(ActionForKey(SDLK_f), InputAction::GearDrive);
  EXPECT_EQ(ActionForKey(SDLK_c), InputAction::CameraMode);
  EXPECT_EQ(ActionForKey(SDLK_h), InputAction::Horn);
  EXPECT_EQ(ActionForKey(SDLK_o), InputAction::DoorOpen);
  EXPECT_EQ(ActionForKey(SDLK_x), InputAction::DoorClose);
  EXPECT_EQ(ActionForKey(SDLK_ESCAPE), InputAction::Pause);
  EXPECT_EQ(ActionForKey(SDLK_F1), InputAction::Help);
  EXPECT_EQ(ActionForKey(SDLK_F3), InputAction::FrameRate);
  EXPECT_EQ(ActionForKey(SDLK_F9), InputAction::DebugPanel);
  EXPECT_EQ(ActionForKey(SDLK_F11), InputAction::Fullscreen);
  EXPECT_EQ(ActionForKey(SDLK_q), InputAction::None);

  EXPECT_TRUE(IsHeldAction(InputAction::Throttle));
  EXPECT_TRUE(IsHeldAction(InputAction::Handbrake));
  EXPECT_FALSE(IsHeldAction(InputAction::Horn));
  EXPECT_FALSE(IsHeldAction(InputAction::GearReverse));
}

TEST(KeyMapTest, EveryKeyAndButtonIsBoundOnce) {
  std::set<SDL_Keycode> keys;
  for (const KeyBinding& b : kKeyBindings) {
    EXPECT_TRUE(keys.insert(b.key).second) << "key bound twice: " << b.key;
    EXPECT_NE(b.action, InputAction::None);
  }
  std::set<int> buttons;
  for (const ButtonBinding& b : kButtonBindings)
    EXPECT_TRUE(buttons.insert(b.button).second) << "button bound twice: " << b.button;
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_Y), InputAction::CameraMode);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_START), InputAction::Pause);
  EXPECT_EQ(ActionForButton(SDL_CONTROLLER_BUTTON_GUIDE), InputAction::None);
}

TEST(KeyMapTest, StickAxisHasDeadZoneAndFullRange) {
  EXPECT_EQ(AxisValue(0), 0.f);
  EXPECT_EQ(AxisValue(3000), 0.f);  // inside the dead zone
  EXPECT_FLOAT_EQ(AxisValue(32767), 1.f);
  EXPECT_FLOAT_EQ(AxisValue(-32768), -1.f);
  EXPECT_GT(AxisValue(16000), 0.3f);
  EXPECT_LT(AxisValue(16000), 0.5f);
  EXPECT_FLOAT_EQ(AxisValue(-16000), -AxisValue(16000));
}

}  // namespace
}  // namespace engine
