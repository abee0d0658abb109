/*
 * Switches the HUD's drops overlay on when the player enters the zone and off when it leaves, both
 * through ShowDrops.
 */
#include "level/screen_drops_handler.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace game {

void ScreenDropsHandler::OnTriggerEnter(engine::Collider& other) { ShowDrops(other, true); }

void ScreenDropsHandler::OnTriggerExit(engine::Collider& other) { ShowDrops(other, false); }

void ScreenDropsHandler::ShowDrops(engine::Collider& other, bool shown) {
  // The tag is tested before the HUD, so passing traffic or pedestrians cannot log an error about
  // a missing overlay.
  if (!other.gameObject().CompareTag("Player")) return;
  TUiManager* hud = LevelHud();
  if (!hud || !hud->DropsEffectScreen) {
    LogSceneDataError(*this, "TUiManager.DropsEffectScreen", "is not set; no drops on the screen");
    return;
  }
  hud->DropsEffectScreen->SetActive(shown);
}

}  // namespace game
