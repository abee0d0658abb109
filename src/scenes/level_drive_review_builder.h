#pragma once

// What a level adds for looking back at drives: the drive recorder, the
// ghost bus with its switch on the pause panel, and the driving report panel
// opened from the level-complete panel.

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes {

struct BusData;

// `hud` is the level's HUD canvas (with PanelPause and LevelCompletePanel).
void BuildDriveReview(engine::GameObject& hud, const BusData& bus);

}  // namespace scenes
