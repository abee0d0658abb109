#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// The HUD of a level scene: a canvas "LevelHud" under `parent` carrying the
// TUiManager, with every object its fields refer to, each named after its
// field (`rccCanvas`, `doorOpenBtn`, `PanelPause`, `LevelCompletePanel`, ...),
// and the buttons named after the operation they are bound to ("GamePause",
// "ChnageControl 1", "PlayBusHorn 0"):
//   rccCanvas            the vehicle package's driving controls; the gear
//                        buttons are `DGearBTn` and `RGearBTn`, the pedals
//                        report to the brake and accelerator operations
//   ControlBtns          "ChnageControl 0" (wheel), "1" (buttons), "2" (tilt)
//   door, horn, radio, pause and engine-start buttons
//   TurnIndicators       "IndicatorClick 0" and "1" with their blinking arrows
//   Minimap              the level map (level_minimap_builder.h)
//   RearViewMirror       the mirror's picture (level_mirror_builder.h)
//   hints, subtitle, top-down picture, fuel gauge, screen drops, fine panel
//   PanelPause           "ResumeGame", "Restart", "Home"
//   LevelCompletePanel   the three counters and "Next", "Restart", "Home"
//   storyBoard, UIfader  the cinematic overlay and the screen fader
//   loading              the loading screen, on top of everything
// Returns the canvas object.
engine::GameObject& BuildLevelHud(engine::GameObject& parent);

}  // namespace scenes
