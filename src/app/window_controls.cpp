/*
 * Connects the desktop window's keys and help to the game's own scenes. The button table and help
 * lines are built afresh on each call, while ControlsButtonLink remembers the scenes it last saw,
 * so that Follow can run every frame and search only after a change.
 */
#include "app/window_controls.h"

#include "ads/ad_test_panel_switch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace app {

namespace {
constexpr const char* kControlsButton = "OpenControlsScreen";
}  // namespace

std::map<engine::InputAction, std::vector<std::string>> HudButtonNames() {
  using engine::InputAction;
  return {
      {InputAction::DoorOpen, {"doorOpenBtn", "DoorOpenClick"}},
      {InputAction::DoorClose, {"doorCloseBtn", "DoorCloseClick"}},
      {InputAction::Horn, {"PlayBusHorn 0", "PlayBusHorn", "hornBtn"}},
      {InputAction::IndicatorLeft, {"IndicatorClick 0"}},
      {InputAction::IndicatorRight, {"IndicatorClick 1"}},
      {InputAction::GearReverse, {"RGearBTn", "PressR"}},
      {InputAction::GearDrive, {"DGearBTn", "PressD"}},
      {InputAction::Pause, {"ResumeGame", "GamePause", "pauseBtn"}},
  };
}

void ToggleDebugPanel() { game::AdTestPanelSwitch::ToggleTestPanel(); }

std::vector<std::string> ControlsHelp(const engine::KeyBindings& keys,
                                      const std::function<std::string(int scancode)>& keyLabel) {
  std::vector<std::string> lines;
  for (engine::InputAction action : engine::BindableActions()) {
    std::string names;
    for (int key : keys.KeysOf(action)) {
      // Code 0 marks an empty slot. Two keys labelled W and Up give "W / Up"; an action with none
      // left shows "(no key)".
      if (key == 0) continue;
      const std::string label = keyLabel ? keyLabel(key) : std::string();
      // The layout's label wins; without a callback, or when it returns nothing, the scancode's
      // own name is used.
      names += (names.empty() ? "" : " / ") + (label.empty() ? engine::ScancodeName(key) : label);
    }
    lines.push_back((names.empty() ? std::string("(no key)") : names) + "  " + engine::InputActionLabel(action));
  }
  lines.push_back("Gamepad: left stick, triggers, A B X Y, d-pad left/right: indicators");
  return lines;
}

void ControlsButtonLink::Follow(engine::Engine& engine) {
  // A scene may be listed before its builder has run: its roots count too.
  std::vector<std::pair<const engine::Scene*, std::size_t>> loaded;
  for (engine::Scene* scene : engine.scenes.AllScenes()) loaded.emplace_back(scene, scene->rootObjects().size());
  if (loaded == scenes_) return;
  // Stored before the search, so a scene without the button is not searched again until the scene
  // list or a root count changes.
  scenes_ = loaded;
  engine::GameObject* object = engine.FindGameObject(kControlsButton, true);
  // An active button is left alone: this is also what keeps a later pass from adding a second
  // click handler to one already shown here.
  if (!object || object->activeSelf()) return;
  engine::Button* button = object->GetComponent<engine::Button>();
  if (!button) return;
  object->SetActive(true);
  // The handler holds its own copy of open_, so it does not refer back to this link.
  button->onClick.Add([open = open_] { open(); });
}

}  // namespace app
