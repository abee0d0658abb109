/*
 * Keeps the table of which scancodes trigger which action, and converts it to and from JSON. The
 * kActions table supplies the labels, default keys, listing order and the set of actions that can
 * be saved or loaded. Bind puts a key in a slot and refuses one that another action holds, which
 * lets ActionFor stop at its first match. FromJson builds its result through Bind, so clashes in a
 * settings file surface as refusals, and then fills the actions the file left out from the
 * defaults. A scancode of 0 means an empty slot or an unknown name throughout.
 */
#include "platform/desktop/key_bindings.h"

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedScancode {
  int scancode;
  const char* name;
};

// Names for the keys that are not letters, digits or function keys.
constexpr NamedScancode kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, "Return"},      {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_SPACE, "Space"},        {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},      {SDL_SCANCODE_LEFTBRACKET, "Left Bracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "Right Bracket"}, {SDL_SCANCODE_BACKSLASH, "Backslash"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"}, {SDL_SCANCODE_APOSTROPHE, "Apostrophe"},
    {SDL_SCANCODE_GRAVE, "Grave"},        {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},      {SDL_SCANCODE_SLASH, "Slash"},
    {SDL_SCANCODE_CAPSLOCK, "Caps Lock"}, {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_HOME, "Home"},          {SDL_SCANCODE_PAGEUP, "Page Up"},
    {SDL_SCANCODE_DELETE, "Delete"},      {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEDOWN, "Page Down"}, {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_LEFT, "Left"},          {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_UP, "Up"},              {SDL_SCANCODE_KP_DIVIDE, "Keypad /"},
    {SDL_SCANCODE_KP_MULTIPLY, "Keypad *"}, {SDL_SCANCODE_KP_MINUS, "Keypad -"},
    {SDL_SCANCODE_KP_PLUS, "Keypad +"},   {SDL_SCANCODE_KP_ENTER, "Keypad Enter"},
    {SDL_SCANCODE_KP_PERIOD, "Keypad ."}, {SDL_SCANCODE_LCTRL, "Left Ctrl"},
    {SDL_SCANCODE_LSHIFT, "Left Shift"},  {SDL_SCANCODE_LALT, "Left Alt"},
    {SDL_SCANCODE_RCTRL, "Right Ctrl"},   {SDL_SCANCODE_RSHIFT, "Right Shift"},
    {SDL_SCANCODE_RALT, "Right Alt"},
};

// One row per bindable action: the label is the player's wording, while the JSON uses
// InputActionName, so a label can change without breaking saved settings.
struct ActionInfo {
  InputAction action;
  const char* label;
  ActionKeys keys;
};

// Row order is the order of BindableActions and also the order in which FromJson hands out default
// keys. Defaults copies these keys without going through Bind, so no scancode may appear in two
// rows.
const ActionInfo kActions[] = {
    {InputAction::Throttle, "Throttle", {SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_KP_8}},
    {InputAction::Brake, "Brake", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2}},
    {InputAction::SteerLeft, "Steer left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT, 0}},
    {InputAction::SteerRight, "Steer right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, 0}},
    {InputAction::Handbrake, "Handbrake", {SDL_SCANCODE_SPACE, 0, 0}},
    {InputAction::GearReverse, "Reverse gear", {SDL_SCANCODE_R, 0, 0}},
    {InputAction::GearDrive, "Drive gear", {SDL_SCANCODE_F, 0, 0}},
    {InputAction::CameraMode, "Camera view", {SDL_SCANCODE_C, 0, 0}},
    {InputAction::Horn, "Horn", {SDL_SCANCODE_H, 0, 0}},
    {InputAction::DoorOpen, "Open doors", {SDL_SCANCODE_O, 0, 0}},
    {InputAction::DoorClose, "Close doors", {SDL_SCANCODE_X, 0, 0}},
    {InputAction::IndicatorLeft, "Left indicator", {SDL_SCANCODE_Q, SDL_SCANCODE_COMMA, 0}},
    {InputAction::IndicatorRight, "Right indicator", {SDL_SCANCODE_E, SDL_SCANCODE_PERIOD, 0}},
    {InputAction::Pause, "Pause", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, 0}},
    {InputAction::Help, "Controls card", {SDL_SCANCODE_F1, 0, 0}},
    {InputAction::FrameRate, "Frame rate", {SDL_SCANCODE_F3, 0, 0}},
    {InputAction::DebugPanel, "Advert test panel", {SDL_SCANCODE_F9, 0, 0}},
    {InputAction::Fullscreen, "Full screen", {SDL_SCANCODE_F11, 0, 0}},
};

// Leaves out 0, the empty-slot marker, as well as numbers past SDL's table.
bool InRange(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }

// Compares with the stable names, not the labels. "None" has no row in kActions, so it comes back
// as None just like an unknown word.
InputAction ActionNamed(std::string_view name) {
  for (const ActionInfo& info : kActions)
    if (name == InputActionName(info.action)) return info.action;
  return InputAction::None;
}

}  // namespace

const std::vector<InputAction>& BindableActions() {
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const std::vector<InputAction> actions = [] {
    std::vector<InputAction> all;
    for (const ActionInfo& info : kActions) all.push_back(info.action);
    return all;
  }();
  return actions;
}

const char* InputActionLabel(InputAction action) {
  for (const ActionInfo& info : kActions)
    if (info.action == action) return info.label;
  return InputActionName(action);
}

// ScancodeFromName searches by calling this, so each name must belong to one scancode and a
// changed name stops matching files saved with the old one.
std::string ScancodeName(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
  // SDL numbers the digit row 1 to 9 and then 0, so 0 falls outside the run above; the keypad has
  // the same order.
  if (scancode == SDL_SCANCODE_0) return "0";
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return "F" + std::to_string(scancode - SDL_SCANCODE_F1 + 1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return "Keypad " + std::to_string(scancode - SDL_SCANCODE_KP_1 + 1);
  if (scancode == SDL_SCANCODE_KP_0) return "Keypad 0";
  for (const NamedScancode& k : kNamedKeys)
    if (k.scancode == scancode) return k.name;
  return "#" + std::to_string(scancode);
}

int ScancodeFromName(std::string_view name) {
  // Reads back the "#<number>" form. The whole rest of the text must be a number in range: "#104"
  // gives 104, while "#12x" and "#0" give 0.
  if (name.size() > 1 && name[0] == '#') {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), value);
    return ec == std::errc() && ptr == name.data() + name.size() && InRange(value) ? value : 0;
  }
  // Tries each scancode's name in turn, so the match is exact and case-sensitive: "W" is found,
  // "w" is not.
  for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
    if (ScancodeName(scancode) == name) return scancode;
  return 0;
}

KeyBindings KeyBindings::Defaults() {
  KeyBindings bindings;
  for (const ActionInfo& info : kActions) bindings.keys_[info.action] = info.keys;
  return bindings;
}

InputAction KeyBindings::ActionFor(int scancode) const {
  // Empty slots hold 0, so without this check a search for 0 would match an action with a free
  // slot.
  if (scancode == 0) return InputAction::None;
  for (const auto& [action, keys] : keys_)
    if (std::find(keys.begin(), keys.end(), scancode) != keys.end()) return action;
  return InputAction::None;
}

ActionKeys KeyBindings::KeysOf(InputAction action) const {
  const auto it = keys_.find(action);
  return it == keys_.end() ? ActionKeys{} : it->second;
}

// Changes nothing when it refuses. `conflict` is set only if another action owns the key; for a
// bad action, slot or scancode it stays None.
BindResult KeyBindings::Bind(InputAction action, int slot, int scancode) {
  BindResult result;
  // Has to come first, as `slot` indexes the array further down and a scancode of 0 would be
  // stored as an empty slot.
  if (action == InputAction::None || slot < 0 || slot >= kKeysPerAction || !InRange(scancode)) {
    result.message = "that key cannot be used";
    return result;
  }
  const InputAction owner = ActionFor(scancode);
  if (owner != InputAction::None && owner != action) {
    result.conflict = owner;
    result.message = ScancodeName(scancode) + " is already " + InputActionLabel(owner);
    return result;
  }
  // Creates an entry of three empty slots if the action had none. The old copy of the key is
  // cleared before the new slot is written; the other way round would erase the key just placed.
  ActionKeys& keys = keys_[action];
  // The same key in another slot of this action moves here.
  for (int& key : keys)
    if (key == scancode) key = 0;
  keys[static_cast<std::size_t>(slot)] = scancode;
  result.ok = true;
  return result;
}

void KeyBindings::Clear(InputAction action, int slot) {
  auto it = keys_.find(action);
  if (it != keys_.end() && slot >= 0 && slot < kKeysPerAction) it->second[static_cast<std::size_t>(slot)] = 0;
}

nlohmann::json KeyBindings::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  // An action without keys is written as an empty list, which FromJson takes as given, so it stays
  // unbound after a reload. Empty slots are dropped: keys in slots 0 and 2 load back into 0 and 1.
  for (const ActionInfo& info : kActions) {
    nlohmann::json names = nlohmann::json::array();
    for (int key : KeysOf(info.action))
      if (key != 0) names.push_back(ScancodeName(key));
    out[InputActionName(info.action)] = std::move(names);
  }
  return out;
}

KeyBindings KeyBindings::FromJson(const nlohmann::json& json, std::vector<std::string>& problems) {
  // Starts without any keys, so a file's choice is not refused because of a default it means to
  // replace.
  KeyBindings bindings;
  if (!json.is_object()) {
    problems.push_back("keys: not an object; using the default keys");
    return Defaults();
  }
  std::vector<InputAction> given;
  // nlohmann::json walks an object in key order, so a key listed under both "Brake" and "Throttle"
  // stays with Brake and is reported for Throttle.
  for (const auto& [name, value] : json.items()) {
    const InputAction action = ActionNamed(name);
    if (action == InputAction::None) {
      problems.push_back("keys: unknown action '" + name + "'");
      continue;
    }
    // Recorded before the value is checked, so an entry that is not a list still counts as given
    // and receives no default keys.
    given.push_back(action);
    bindings.keys_[action] = ActionKeys{};
    if (!value.is_array()) {
      problems.push_back("keys." + name + ": not a list of key names");
      continue;
    }
    int slot = 0;
    for (const nlohmann::json& keyName : value) {
      const int scancode = keyName.is_string() ? ScancodeFromName(keyName.get<std::string>()) : 0;
      if (scancode == 0) {
        problems.push_back("keys." + name + ": unknown key " + keyName.dump());
        continue;
      }
      if (slot >= kKeysPerAction) {
        problems.push_back("keys." + name + ": more than " + std::to_string(kKeysPerAction) + " keys");
        break;
      }
      const BindResult r = bindings.Bind(action, slot, scancode);
      if (!r.ok) {
        problems.push_back("keys." + name + ": " + r.message);
        continue;
      }
      // Advances only after a successful Bind, so a rejected name leaves no gap and does not use
      // up one of the three slots.
      ++slot;
    }
  }
  // Actions the file leaves out keep whichever of their default keys are free.
  const KeyBindings defaults = Defaults();
  // Runs after the whole file is read, so the file's keys win. If it gives only Horn, as "W",
  // Throttle is refused W here and gets Up in slot 0 and Keypad 8 in slot 1. These refusals are
  // not added to `problems`.
  for (const ActionInfo& info : kActions) {
    if (std::find(given.begin(), given.end(), info.action) != given.end()) continue;
    bindings.keys_[info.action] = ActionKeys{};
    int slot = 0;
    for (int key : defaults.KeysOf(info.action))
      if (key != 0 && bindings.Bind(info.action, slot, key).ok) ++slot;
  }
  return bindings;
}

}  // namespace engine
