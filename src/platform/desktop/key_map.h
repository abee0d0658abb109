#pragma once

// Which key and which gamepad button does what. Header-only and free of SDL
// calls (only its key and button numbers), so tests check it without a window.

#include "platform/desktop/input_action.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <array>

namespace engine {

struct KeyBinding {
  SDL_Keycode key;
  InputAction action;
};

struct ButtonBinding {
  SDL_GameControllerButton button;
  InputAction action;
};

inline constexpr std::array<KeyBinding, 23> kKeyBindings{{
    {SDLK_UP, InputAction::Throttle},
    {SDLK_w, InputAction::Throttle},
    {SDLK_DOWN, InputAction::Brake},
    {SDLK_s, InputAction::Brake},
    {SDLK_LEFT, InputAction::SteerLeft},
    {SDLK_a, InputAction::SteerLeft},
    {SDLK_RIGHT, InputAction::SteerRight},
    {SDLK_d, InputAction::SteerRight},
    {SDLK_SPACE, InputAction::Handbrake},
    {SDLK_r, InputAction::GearReverse},
    {SDLK_f, InputAction::GearDrive},
    {SDLK_c, InputAction::CameraMode},
    {SDLK_h, InputAction::Horn},
    {SDLK_o, InputAction::DoorOpen},
    {SDLK_x, InputAction::DoorClose},
    {SDLK_ESCAPE, InputAction::Pause},
    {SDLK_p, InputAction::Pause},
    {SDLK_F1, InputAction::Help},
    {SDLK_F3, InputAction::FrameRate},
    {SDLK_F9, InputAction::DebugPanel},
    {SDLK_F11, InputAction::Fullscreen},
    {SDLK_KP_8, InputAction::Throttle},
    {SDLK_KP_2, InputAction::Brake},
}};

// Sticks and triggers are read as axes (see DesktopInput); these are the buttons.
inline constexpr std::array<ButtonBinding, 9> kButtonBindings{{
    {SDL_CONTROLLER_BUTTON_A, InputAction::Handbrake},
    {SDL_CONTROLLER_BUTTON_B, InputAction::Horn},
    {SDL_CONTROLLER_BUTTON_X, InputAction::GearReverse},
    {SDL_CONTROLLER_BUTTON_Y, InputAction::CameraMode},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::GearDrive},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::GearReverse},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputAction::DoorOpen},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::DoorClose},
    {SDL_CONTROLLER_BUTTON_START, InputAction::Pause},
}};

constexpr InputAction ActionForKey(SDL_Keycode key) {
  for (const KeyBinding& b : kKeyBindings)
    if (b.key == key) return b.action;
  return InputAction::None;
}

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
