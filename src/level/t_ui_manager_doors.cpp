/*
 * Handles the clicks on the two door buttons. Each click passes the command to the level's bus
 * manager when there is one, then hides its own button and the small hint. Closing the door also
 * switches on the next trigger zone, which is how the level moves on.
 */
#include "level/t_ui_manager.h"

#include "level/t_bus_manager.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_fuel_station.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"

namespace game {

namespace {

void Hide(const engine::Ref<engine::Button>& button) {
  if (button) button->gameObject().SetActive(false);
}

void HideIfShown(const engine::Ref<engine::GameObject>& object) {
  if (object && object->activeSelf()) object->SetActive(false);
}

}  // namespace

void TUiManager::DoorOpenClick() {
  // A missing manager skips only the door movement; the button and the hint are hidden either way.
  TGameManager* manager = GameManager("DoorOpenClick");
  if (manager && manager->busManager) manager->busManager->DoorOpen();
  Hide(doorOpenBtn);
  HideIfShown(hintsmall);
}

// Closing the pick-up door opens the next zone: the fuel station's when the
// level has one, otherwise the drop-off stop's.
void TUiManager::DoorCloseClick() {
  TGameManager* manager = GameManager("DoorCloseClick");
  if (manager && manager->busManager) manager->busManager->DoorClose();
  Hide(doorCloseBtn);
  if (manager && manager->levelManager) {
    const auto& level = manager->levelManager;
    // A fuel station takes priority even when a drop point is also set. If it lacks its trigger
    // object, the click only logs a warning and does not fall back to the drop-off zone.
    if (level->fuelStation) {
      if (level->fuelStation->fueltriggerObject)
        level->fuelStation->fueltriggerObject->SetActive(true);
      else
        engine::Log::Warning("TUiManager.DoorCloseClick: the fuel station has no fueltriggerObject to open");
    } else if (level->dropPoint && level->dropPoint->dropPoint) {
      level->dropPoint->dropPoint->SetActive(true);
    } else {
      engine::Log::Warning("TUiManager.DoorCloseClick: the level has neither a fuel station nor a drop-off zone to open");
    }
  }
  HideIfShown(hintsmall);
}

}  // namespace game
