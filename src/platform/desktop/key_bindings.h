#pragma once

// Which keys do what in a window, by scancode: a key is named by its place on
// the keyboard (SDL's scancodes, the USB usage ids), so the driving keys sit
// under the left hand on any layout. Each action has up to three keys; a key
// belongs to one action at most. Plain data with no SDL calls, so it is
// tested without a window and saved as text.

#include "platform/desktop/input_action.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kKeysPerAction = 3;
using ActionKeys = std::array<int, kKeysPerAction>;  // 0: no key in that slot

struct BindResult {
  bool ok = false;
  InputAction conflict = InputAction::None;  // the action that already has the key
  std::string message;                       // why it was refused, for the player
};

class KeyBindings {
 public:
  // W A S D and the arrows drive, and so on (the README's table).
  static KeyBindings Defaults();

  InputAction ActionFor(int scancode) const;
  ActionKeys KeysOf(InputAction action) const;

  // Puts the key in the action's slot. Refused when another action has the
  // key, or when the slot or key is out of range.
  BindResult Bind(InputAction action, int slot, int scancode);
  void Clear(InputAction action, int slot);
  void Reset() { *this = Defaults(); }

  bool operator==(const KeyBindings& other) const { return keys_ == other.keys_; }

  // {"Throttle": ["W", "Up", "Keypad 8"], ...}
  nlohmann::json ToJson() const;
  // Actions missing from the text keep their default keys where free; an
  // unknown action or key name, or a key given twice, is skipped and told in
  // `problems`.
  static KeyBindings FromJson(const nlohmann::json& json, std::vector<std::string>& problems);

 private:
  std::map<InputAction, ActionKeys> keys_;
};

// The actions a player can rebind, in the order the controls screen lists them.
const std::vector<InputAction>& BindableActions();
// A player's word for the action ("Throttle", "Steer left").
const char* InputActionLabel(InputAction action);
// Stable names for scancodes, as the settings file writes them ("W", "Up",
// "Keypad 8", "F1"); unnamed keys as "#<number>". 0 for a name not known.
std::string ScancodeName(int scancode);
int ScancodeFromName(std::string_view name);

// The keys the controls screen keeps for itself while it waits for a key
// (so they never reach Bind from there).
inline constexpr int kCancelScancode = 41;  // Escape
inline constexpr int kClearScancode = 42;   // Backspace

}  // namespace engine
