#pragma once

// Short ways from the level classes to the level scene's singletons and the
// game manager's registry; each answers null when the piece is missing, so
// callers check and fall back.

#include "state/story_board.h"

namespace engine {
class CarController;
class Rigidbody;
}  // namespace engine

namespace game {

class TBusManager;
class TGameManager;
class TLevelManager;
class TUiManager;
class UIFader;

TGameManager* LevelGameManager();
TUiManager* LevelHud();
// The HUD's screen fader.
UIFader* LevelFader();
// The level object in play.
TLevelManager* CurrentLevel();
// The bus's stop logic.
TBusManager* LevelBus();
// The vehicle the player drives and its rigid body.
engine::CarController* PlayerVehicle();
engine::Rigidbody* PlayerVehicleBody();
// Plays a state of the HUD's cinematic overlay.
void PlayLevelStoryBoard(StoryBoardAnimations animation);

}  // namespace game
