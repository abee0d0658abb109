/*
 * Lookups that start from the game manager's and HUD's static instances, or from the active player
 * vehicle, and check each step for null. Nothing is cached, so a result reflects the moment of the
 * call, and code that waits in between can look it up again.
 */
#include "level/level_links.h"

#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "state/ui_fader.h"

#include <string>

namespace game {

TGameManager* LevelGameManager() { return TGameManager::Instance.get(); }

TUiManager* LevelHud() { return TUiManager::Instance.get(); }

UIFader* LevelFader() {
  TUiManager* hud = LevelHud();
  // Null means either no HUD or a HUD without a fader; callers cannot tell which.
  return hud ? hud->UIfader.get() : nullptr;
}

TLevelManager* CurrentLevel() {
  TGameManager* gm = LevelGameManager();
  return gm ? gm->levelManager.get() : nullptr;
}

TBusManager* LevelBus() {
  TGameManager* gm = LevelGameManager();
  return gm ? gm->busManager.get() : nullptr;
}

engine::CarController* PlayerVehicle() { return engine::CarController::ActivePlayerVehicle(); }

engine::Rigidbody* PlayerVehicleBody() {
  engine::CarController* vehicle = PlayerVehicle();
  if (!vehicle) return nullptr;
  // Before its first Awake the controller has not looked up its body yet.
  return vehicle->rigidbody() ? vehicle->rigidbody() : vehicle->gameObject().GetComponent<engine::Rigidbody>();
}

void PlayLevelStoryBoard(StoryBoardAnimations animation) {
  TUiManager* hud = LevelHud();
  // The enum value becomes the overlay's state name here, so callers need not handle strings.
  // Without a HUD or an overlay nothing plays.
  if (hud && hud->storyBoard) hud->storyBoard->PlayAnimation(std::string(StoryBoardAnimationName(animation)));
}

}  // namespace game
