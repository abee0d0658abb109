/*
 * Turns SDL key and controller events into driving input in two stages. HandleEvent records held
 * keys in keysDown_, one-shot presses in pending_ and open pads in pads_, and passes window
 * actions straight to onWindowAction. Apply, run once a frame, fires the queued one-shots, then
 * adds keys and live pad state together and writes the result to the active PlayerDriver.
 */
#include "platform/desktop/desktop_input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/desktop/key_map.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/ui/event_system.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

DesktopInput::DesktopInput() = default;

// pads_ owns its open controllers, so this must run before SDL's controller support is shut down.
DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool DesktopInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const InputAction action = ActionForKey(event.key.keysym.sym);
      if (action == InputAction::None) return false;
      // Key repeat merely sets a held entry again, but would fire a one-shot over and over, so
      // repeats of those are swallowed.
      if (IsHeldAction(action))
        keysDown_[action] = 1;
      else if (!event.key.repeat)
        Press(action);
      return true;
    }
    case SDL_KEYUP: {
      const InputAction action = ActionForKey(event.key.keysym.sym);
      if (action == InputAction::None) return false;
      keysDown_.erase(action);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends a device index when a pad is added but an instance id when it is removed; pads_
      // is keyed by the instance id, which stays the same while the pad is connected.
      OpenPad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN: {
      const InputAction action = ActionForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (IsHeldAction(action)) return true;  // read from the pad's state in Apply
      if (action != InputAction::None) Press(action);
      return action != InputAction::None;
    }
    default:
      return false;
  }
}

void DesktopInput::Press(InputAction action) {
  if (action == InputAction::Help || action == InputAction::Fullscreen || action == InputAction::FrameRate ||
      action == InputAction::DebugPanel) {
    if (onWindowAction) onWindowAction(action);
    return;
  }
  // Waits for Apply, which has the Engine that one-shots need.
  pending_.push_back(action);
}

void DesktopInput::Apply(Engine& engine) {
  std::vector<InputAction> pressed;
  // Taking the queue first means a press added while these fire waits for the next Apply and
  // cannot disturb the loop.
  pressed.swap(pending_);
  for (InputAction action : pressed) FireOneShot(engine, action);

  float throttle = keysDown_.contains(InputAction::Throttle) ? 1.f : 0.f;
  float brake = keysDown_.contains(InputAction::Brake) ? 1.f : 0.f;
  float steer = (keysDown_.contains(InputAction::SteerRight) ? 1.f : 0.f) -
                (keysDown_.contains(InputAction::SteerLeft) ? 1.f : 0.f);
  bool handbrake = keysDown_.contains(InputAction::Handbrake);
  // Sources add up and are clamped only at the write: right key 1 plus stick -0.4 steers 0.6, and
  // throttle key 1 plus trigger 0.5 becomes 1.
  for (auto& [id, pad] : pads_) {
    steer += AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    throttle += std::max(0.f, AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f));
    brake += std::max(0.f, AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f));
    for (const ButtonBinding& b : kButtonBindings)
      if (b.action == InputAction::Handbrake && SDL_GameControllerGetButton(pad, b.button)) handbrake = true;
  }
  // Nothing to drive (the menus): no search for the on-screen controls either.
  PlayerDriver* driver = PlayerDriver::Active();
  if (!driver) return;
  // Hidden on-screen controls (a cut scene, a police stop) take the pedals
  // and wheel away from the keys and pads too, as from a finger.
  if (DrivingControlsHidden(engine)) throttle = brake = steer = 0.f, handbrake = false;
  const bool anything = throttle > 0.f || brake > 0.f || steer != 0.f || handbrake;
  // Only touch the driver while our keys are in use or just let go, so the
  // on-screen pedals and wheel keep working when the keyboard is idle.
  if (anything || drove_) {
    driver->SetThrottle(std::clamp(throttle, 0.f, 1.f));
    driver->SetBrake(std::clamp(brake, 0.f, 1.f));
    driver->SetSteer(std::clamp(steer, -1.f, 1.f));
    driver->SetHandbrake(handbrake);
  }
  // Remembering the last frame gives one final write of zeros: after throttle 1, the frame of the
  // release writes 0, and the next one leaves the driver alone.
  drove_ = anything;
}

bool DesktopInput::DrivingControlsHidden(Engine& engine) {
  // The found object is kept, so the search runs only while the reference is empty. With no such
  // controls the answer is false, and keys and pads keep driving.
  if (!drivingControls_) drivingControls_ = engine.FindObjectOfType<DrivingControls>(true);
  const DrivingControls* controls = drivingControls_.get();
  return controls && !controls->gameObject().activeInHierarchy();
}

void DesktopInput::FireOneShot(Engine& engine, InputAction action) {
  // An on-screen button for the action goes first: it does what a tap would.
  if (ClickButton(engine, action)) return;
  switch (action) {
    case InputAction::GearReverse:
      if (PlayerDriver* d = PlayerDriver::Active()) d->RequestGear(VehicleGear::Reverse);
      break;
    case InputAction::GearDrive:
      if (PlayerDriver* d = PlayerDriver::Active()) d->RequestGear(VehicleGear::Drive);
      break;
    case InputAction::CameraMode:
      if (VehicleCamera* c = VehicleCamera::ActivePlayerCamera()) c->ChangeCamera();
      break;
    default:
      break;
  }
}

bool DesktopInput::ClickButton(Engine& engine, InputAction action) {
  auto it = buttonNames_.find(action);
  EventSystem* ui = engine.GetSubsystem<EventSystem>();
  if (it == buttonNames_.end() || !ui) return false;
  // Names whose button is absent, inactive or refuses the click are passed over; false sends
  // FireOneShot on to its built-in action.
  for (const std::string& name : it->second) {
    GameObject* button = engine.FindGameObject(name, false);
    if (!button || !button->activeInHierarchy()) continue;
    if (ui->Click(*button).ok) return true;
  }
  return false;
}

void DesktopInput::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // A pad already stored has just been opened a second time. SDL counts opens, so this close
  // cancels the extra one and the stored handle stays valid.
  if (pads_.contains(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Debug(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void DesktopInput::ClosePad(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
}

}  // namespace engine
