/*
 * Paints the key-binding panel each frame and turns clicks into calls on the editor, which holds
 * the bindings and the waiting state. Draw lays the rows out from the top down and registers a
 * callback for each box; a click starts a capture, and the next Draw shows that box as waiting.
 * Sizes are in units of a 1280x720 design, scaled to the window.
 */
#include "platform/desktop/desktop_controls_screen.h"

#include "platform/desktop/gl_ui_renderer.h"
#include "platform/desktop/overlay_pen.h"

#include <algorithm>

namespace engine {

namespace {
const glm::vec4 kPanel{0.06f, 0.07f, 0.10f, 0.97f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kGrey{0.75f, 0.78f, 0.82f, 1.f};
const glm::vec4 kBox{0.20f, 0.23f, 0.30f, 1.f};
const glm::vec4 kWaiting{0.95f, 0.62f, 0.10f, 1.f};
const glm::vec4 kBlue{0.16f, 0.55f, 0.92f, 1.f};
const glm::vec4 kRed{0.75f, 0.22f, 0.22f, 1.f};
}  // namespace

// 0 stands for an empty slot. The layout's own name comes first, and ScancodeName covers a missing
// callback or an empty answer.
std::string DesktopControlsScreen::LabelOf(int scancode) const {
  if (scancode == 0) return "-";
  if (keyLabel) {
    const std::string label = keyLabel(scancode);
    if (!label.empty()) return label;
  }
  return ScancodeName(scancode);
}

void DesktopControlsScreen::Draw(OverlayPen& pen, glm::ivec2 screen) {
  if (!editor.visible()) return;
  pen.ClearHits();  // nothing under the screen takes a click
  const glm::vec2 size(screen);
  // The tighter side sets the scale, so the panel fits both ways: 1280x1024 gives min(1, 1.42) =
  // 1.
  const float u = std::min(size.x / 1280.f, size.y / 720.f);
  const std::vector<InputAction>& actions = BindableActions();
  // Rows close up as actions are added, so the panel keeps within a 720-high screen.
  const float rowUnits = std::min(34.f, 560.f / static_cast<float>(std::max<std::size_t>(actions.size(), 1)));
  const float row = rowUnits * u;
  // With 20 actions a row is 560 / 20 = 28 units and the panel 20 * 28 + 150 = 710 high; with 10,
  // the 34 cap holds and it is 490.
  const glm::vec2 half{440.f * u, (static_cast<float>(actions.size()) * rowUnits + 150.f) * 0.5f * u};
  const glm::vec2 c = size * 0.5f;
  pen.ui().Rect({0.f, 0.f}, size, {0.f, 0.f, 0.f, 0.55f});
  pen.ui().Rect(c - half, c + half, kPanel);
  pen.ui().Frame(c - half, c + half, 2.f, {1.f, 1.f, 1.f, 0.5f});
  float y = c.y + half.y - 30.f * u;
  pen.Label("Controls", static_cast<int>(30 * u), {c.x, y}, kWhite);
  y -= 42.f * u;
  const int textPx = static_cast<int>(18 * u);
  for (InputAction action : actions) {
    pen.LeftLabel(InputActionLabel(action), textPx, {c.x - half.x + 30.f * u, y}, kGrey);
    const ActionKeys keys = editor.bindings().KeysOf(action);
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
      // Boxes are 165 wide at a 180 pitch, so three end at 310 + 360 + 165 = 835 of the panel's
      // 880 units.
      const float left = c.x - half.x + (310.f + 180.f * static_cast<float>(slot)) * u;
      const glm::vec2 min{left, y - 14.f * u}, max{left + 165.f * u, y + 14.f * u};
      const bool waiting = editor.waiting() && editor.waitingAction() == action && editor.waitingSlot() == slot;
      const std::string text = waiting ? "press a key" : LabelOf(keys[static_cast<std::size_t>(slot)]);
      pen.Button(text, min, max, waiting ? kWaiting : kBox, [this, action, slot] { editor.StartCapture(action, slot); },
                 {1.f, 1.f, 1.f, 0.35f});
    }
    y -= row;
  }
  pen.Label(editor.message(), textPx, {c.x, y - 4.f * u}, editor.waiting() ? kWaiting : kWhite);
  const float by = c.y - half.y + 35.f * u;
  pen.Button("Reset to defaults", {c.x - 300.f * u, by - 20.f * u}, {c.x - 40.f * u, by + 20.f * u}, kRed,
             [this] { editor.ResetToDefaults(); });
  pen.Button("Close", {c.x + 40.f * u, by - 20.f * u}, {c.x + 300.f * u, by + 20.f * u}, kBlue,
             [this] { editor.Close(); });
}

}  // namespace engine
