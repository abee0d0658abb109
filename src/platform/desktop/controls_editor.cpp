/*
 * Edits its own copy of the key bindings as a small state machine: hidden, shown, or shown and
 * waiting for a key. StartCapture picks an action and slot, the next HandleKey settles it, and
 * edits that succeed go out through onChanged; cancelled or refused keys do not.
 */
#include "platform/desktop/controls_editor.h"

namespace engine {

void ControlsEditor::Open(const KeyBindings& current) {
  bindings_ = current;
  visible_ = true;
  waitingAction_ = InputAction::None;
  message_ = "Click a key box, then press the new key.";
}

void ControlsEditor::Close() {
  visible_ = false;
  waitingAction_ = InputAction::None;
}

void ControlsEditor::StartCapture(InputAction action, int slot) {
  if (!visible_ || action == InputAction::None || slot < 0 || slot >= kKeysPerAction) return;
  waitingAction_ = action;
  waitingSlot_ = slot;
  message_ = std::string("Press a key for ") + InputActionLabel(action) + " (Escape cancels, Backspace clears)";
}

bool ControlsEditor::HandleKey(int scancode) {
  if (!visible_) return false;
  if (!waiting()) {
    if (scancode == kCancelScancode) Close();
    return true;
  }
  // The wait ends before the key is judged, so a refused key also ends it and the player must
  // click the box again. Escape and Backspace are tested before Bind, so neither can be bound
  // here.
  const InputAction action = waitingAction_;
  waitingAction_ = InputAction::None;
  if (scancode == kCancelScancode) {
    message_ = "Unchanged.";
    return true;
  }
  if (scancode == kClearScancode) {
    bindings_.Clear(action, waitingSlot_);
    message_ = std::string(InputActionLabel(action)) + ": key removed";
    Changed();
    return true;
  }
  const BindResult r = bindings_.Bind(action, waitingSlot_, scancode);
  if (!r.ok) {
    message_ = r.message + "; nothing changed";
    return true;
  }
  message_ = std::string(InputActionLabel(action)) + ": " + ScancodeName(scancode);
  Changed();
  return true;
}

void ControlsEditor::ResetToDefaults() {
  bindings_.Reset();
  waitingAction_ = InputAction::None;
  message_ = "The default keys are back.";
  Changed();
}

void ControlsEditor::Changed() {
  if (onChanged) onChanged(bindings_);
}

}  // namespace engine
