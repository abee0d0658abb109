#pragma once

namespace engine {

// What a key or a gamepad button does in a window. Pure data, so the
// bindings can be tested without a window.
enum class InputAction {
  None,
  Throttle,
  Brake,
  SteerLeft,
  SteerRight,
  Handbrake,
  GearReverse,
  GearDrive,
  CameraMode,
  Horn,
  DoorOpen,
  DoorClose,
  IndicatorLeft,
  IndicatorRight,
  Pause,
  Help,
  Fullscreen,
  FrameRate,
  DebugPanel,  // the game's tester panel, if it has one
};

constexpr const char* InputActionName(InputAction action) {
  switch (action) {
    case InputAction::None: return "None";
    case InputAction::Throttle: return "Throttle";
    case InputAction::Brake: return "Brake";
    case InputAction::SteerLeft: return "SteerLeft";
    case InputAction::SteerRight: return "SteerRight";
    case InputAction::Handbrake: return "Handbrake";
    case InputAction::GearReverse: return "GearReverse";
    case InputAction::GearDrive: return "GearDrive";
    case InputAction::CameraMode: return "CameraMode";
    case InputAction::Horn: return "Horn";
    case InputAction::DoorOpen: return "DoorOpen";
    case InputAction::DoorClose: return "DoorClose";
    case InputAction::IndicatorLeft: return "IndicatorLeft";
    case InputAction::IndicatorRight: return "IndicatorRight";
    case InputAction::Pause: return "Pause";
    case InputAction::Help: return "Help";
    case InputAction::Fullscreen: return "Fullscreen";
    case InputAction::FrameRate: return "FrameRate";
    case InputAction::DebugPanel: return "DebugPanel";
  }
  return "None";
}

// Held actions drive the vehicle while down; the others fire once per press.
constexpr bool IsHeldAction(InputAction action) {
  return action == InputAction::Throttle || action == InputAction::Brake || action == InputAction::SteerLeft ||
         action == InputAction::SteerRight || action == InputAction::Handbrake;
}

}  // namespace engine
