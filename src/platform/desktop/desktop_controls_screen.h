#pragma once

#include "platform/desktop/controls_editor.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {

class OverlayPen;

// The controls screen the window draws over the game: one row per action with
// its three key boxes, Reset and Close. A click on a box waits for a key (see
// ControlsEditor); while it shows, it takes every click and key.
class DesktopControlsScreen {
 public:
  ControlsEditor editor;
  // The key's name as the player's keyboard layout prints it; empty: ScancodeName.
  std::function<std::string(int scancode)> keyLabel;

  void Draw(OverlayPen& pen, glm::ivec2 screen);

 private:
  std::string LabelOf(int scancode) const;
};

}  // namespace engine
