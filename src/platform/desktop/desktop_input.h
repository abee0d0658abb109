#pragma once

#include "platform/core/object.h"
#include "platform/desktop/input_action.h"
#include "platform/desktop/key_bindings.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class DrivingControls;
class Engine;

// Keyboard and gamepads on the player's controls. Keys are read by scancode
// through the player's bindings. Held actions (pedals,
// wheel, handbrake) are summed from keys and sticks each frame and written
// into the active PlayerDriver; one-shot actions change gear or the camera
// view, or press an on-screen button by name (the game's HUD passes the names
// in, so the engine stays free of them). Gamepads are opened as they are
// plugged in and closed as they go.
class DesktopInput {
 public:
  DesktopInput();
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // For each action, the names of the on-screen buttons it presses, tried in
  // order: the first that takes the click wins.
  void SetButtonNames(std::map<InputAction, std::vector<std::string>> names) { buttonNames_ = std::move(names); }
  // Window-level actions (help, fullscreen) go here instead of the game.
  std::function<void(InputAction)> onWindowAction;
  // While `capturing` answers true, every key press goes to onCapturedKey
  // instead of the game (the controls screen is open).
  std::function<bool()> capturing;
  std::function<void(int scancode)> onCapturedKey;

  void SetBindings(const KeyBindings& bindings);
  const KeyBindings& bindings() const { return bindings_; }
  // Lets go of every held key: the window lost the focus, and the key-up
  // events may never come.
  void ReleaseAll();

  // True when the event was a key or gamepad event it used.
  bool HandleEvent(const SDL_Event& event);
  // Writes the held controls into the active player driver; call once a frame.
  void Apply(Engine& engine);

  int connectedGamepads() const { return static_cast<int>(pads_.size()); }

 private:
  void Press(InputAction action);
  void FireOneShot(Engine& engine, InputAction action);
  bool ClickButton(Engine& engine, InputAction action);
  // The level's on-screen driving controls exist and are hidden.
  bool DrivingControlsHidden(Engine& engine);
  void OpenPad(int deviceIndex);
  void ClosePad(int instanceId);

  KeyBindings bindings_ = KeyBindings::Defaults();
  std::map<InputAction, int> keysDown_;
  std::vector<InputAction> pending_;
  std::map<InputAction, std::vector<std::string>> buttonNames_;
  std::map<int, _SDL_GameController*> pads_;
  bool drove_ = false;  // whether input wrote to the driver last frame
  Ref<DrivingControls> drivingControls_;
};

}  // namespace engine
