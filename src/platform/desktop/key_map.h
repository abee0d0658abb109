#pragma once

// Which gamepad button does what (the keys are in key_bindings.h, the
// player's to change). Header-only and free of SDL calls (only its button
// numbers), so tests check it without a window.

#include "platform/desktop/input_action.h"

#include <SDL2/SDL_gamecontroller.h>

#include <array>

namespace engine {

struct ButtonBinding {
  SDL_GameControllerButton button;
  InputAction action;
};

// Sticks and triggers are read as axes (see DesktopInput); these are the buttons.
inline constexpr std::array<ButtonBinding, 11> kButtonBindings{{
    {SDL_CONTROLLER_BUTTON_A, InputAction::Handbrake},
    {SDL_CONTROLLER_BUTTON_B, InputAction::Horn},
    {SDL_CONTROLLER_BUTTON_X, InputAction::GearReverse},
    {SDL_CONTROLLER_BUTTON_Y, InputAction::CameraMode},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::GearDrive},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::GearReverse},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputAction::DoorOpen},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::DoorClose},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputAction::IndicatorLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputAction::IndicatorRight},
    {SDL_CONTROLLER_BUTTON_START, InputAction::Pause},
}};

constexpr InputAction ActionForButton(SDL_GameControllerButton button) {
  for (const ButtonBinding& b : kButtonBindings)
    if (b.button == button) return b.action;
  return InputAction::None;
}

// A stick or trigger axis (-32768..32767) as -1..1 with a dead zone, so a
// resting stick that is slightly off centre steers nothing.
constexpr float AxisValue(int raw, float deadZone = 0.15f) {
  float v = static_cast<float>(raw) / 32767.f;
  if (v < -1.f) v = -1.f;
  if (v > 1.f) v = 1.f;
  const float magnitude = v < 0.f ? -v : v;
  if (magnitude <= deadZone) return 0.f;
  const float scaled = (magnitude - deadZone) / (1.f - deadZone);
  return v < 0.f ? -scaled : scaled;
}

}  // namespace engine
