#pragma once

// What the controls screen does with the keys a player presses, without the
// drawing: pick a slot, press a key to bind it (refused with a reason when
// another action has it), Escape to cancel, Backspace to empty the slot,
// Reset for the default keys. Plain logic, tested without a window.

#include "platform/desktop/key_bindings.h"

#include <functional>
#include <string>

namespace engine {

class ControlsEditor {
 public:
  // Called after every change, with the bindings to use and keep.
  std::function<void(const KeyBindings&)> onChanged;

  void Open(const KeyBindings& current);
  void Close();
  bool visible() const { return visible_; }

  // Waits for a key for the action's slot (a click on that key's box).
  void StartCapture(InputAction action, int slot);
  bool waiting() const { return waitingAction_ != InputAction::None; }
  InputAction waitingAction() const { return waitingAction_; }
  int waitingSlot() const { return waitingSlot_; }

  // A key pressed while the screen shows. True when the screen took it (it
  // takes every key while it shows; Escape closes it when nothing waits).
  bool HandleKey(int scancode);
  void ResetToDefaults();

  const KeyBindings& bindings() const { return bindings_; }
  // The last answer for the player ("W is already Throttle").
  const std::string& message() const { return message_; }

 private:
  void Changed();

  KeyBindings bindings_ = KeyBindings::Defaults();
  bool visible_ = false;
  InputAction waitingAction_ = InputAction::None;
  int waitingSlot_ = 0;
  std::string message_;
};

}  // namespace engine
