#pragma once

#include "platform/desktop/input_action.h"
#include "platform/desktop/key_bindings.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The on-screen buttons a key presses in the game's scenes, tried in order
// (the first one showing takes the click): HUD fields by their names, other
// buttons by the operation they are bound to.
std::map<engine::InputAction, std::vector<std::string>> HudButtonNames();

// The tester's debug-panel key: shows or hides the advert test panel.
void ToggleDebugPanel();

// The help card's lines: each action with the player's keys for it.
std::vector<std::string> ControlsHelp(const engine::KeyBindings& keys,
                                      const std::function<std::string(int scancode)>& keyLabel);

// The settings panel's "Controls" button (built hidden, since headless there
// are no keys): shown and bound to open the controls screen in every scene
// that has one, as scenes load.
class ControlsButtonLink {
 public:
  explicit ControlsButtonLink(std::function<void()> open) : open_(std::move(open)) {}
  void Follow(engine::Engine& engine);

 private:
  std::function<void()> open_;
  std::vector<std::pair<const engine::Scene*, std::size_t>> scenes_;
};

}  // namespace app
