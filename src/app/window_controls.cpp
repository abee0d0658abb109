#include "app/window_controls.h"

#include "ads/ad_test_panel_switch.h"

namespace app {

std::map<engine::InputAction, std::vector<std::string>> HudButtonNames() {
  using engine::InputAction;
  return {
      {InputAction::DoorOpen, {"doorOpenBtn", "DoorOpenClick"}},
      {InputAction::DoorClose, {"doorCloseBtn", "DoorCloseClick"}},
      {InputAction::Horn, {"PlayBusHorn 0", "PlayBusHorn", "hornBtn"}},
      {InputAction::GearReverse, {"RGearBTn", "PressR"}},
      {InputAction::GearDrive, {"DGearBTn", "PressD"}},
      {InputAction::Pause, {"ResumeGame", "GamePause", "pauseBtn"}},
  };
}

void ToggleDebugPanel() { game::AdTestPanelSwitch::ToggleTestPanel(); }

std::vector<std::string> ControlsHelp() {
  return {
      "W / Up        throttle",
      "S / Down      brake",
      "A D / Left Right   steer",
      "Space         handbrake",
      "R / F         reverse / drive",
      "C             camera view",
      "H             horn",
      "O / X         open / close doors",
      "Esc           pause / resume",
      "F3            frame rate",
      "F9            advert test panel",
      "F11           full screen",
      "Gamepad: left stick, triggers, A B X Y",
  };
}

}  // namespace app
