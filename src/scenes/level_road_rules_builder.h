#pragma once

namespace game {
class TGameManager;
}

namespace scenes {

struct LevelSceneContent;

// Places every level's road rules under its level object (built by then in
// the game manager's level arrays): sign zones tagged "Sign" with their posts,
// speed cameras with their poles and the police stop each arms (inactive:
// the zone, the officer, the patrol car, the barrier cleared after the fine
// and the stop's cut-scene shot), checkpoint groups "CheckPoint_Parent i" of
// spinning rings under a "Checkpoint_Manager", and a countdown text. Also
// builds the sign popup "TraficSignManager" with the sign table, and gives
// the photo camera (TGameManager.ChallanCamera) a render texture of the
// screen's size.
void BuildLevelRoadRules(game::TGameManager& manager, const LevelSceneContent& content);

// The sign popup alone, in the active scene: "TraficSignManager" with the
// sign table and its hidden "SignImageContainer" (picture and message).
void BuildRoadSignPopup();

}  // namespace scenes
