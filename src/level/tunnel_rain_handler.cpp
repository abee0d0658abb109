/*
 * Switches the bus's rain object off when a player collider enters the zone and on when one
 * leaves, with both events sharing one method.
 */
#include "level/tunnel_rain_handler.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_bus_manager.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace game {

void TunnelRainHandler::OnTriggerEnter(engine::Collider& other) { ShowBusRain(other, false); }

void TunnelRainHandler::OnTriggerExit(engine::Collider& other) { ShowBusRain(other, true); }

void TunnelRainHandler::ShowBusRain(engine::Collider& other, bool shown) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The bus that drove in, else the level's bus.
  TBusManager* bus = other.gameObject().GetComponentInParent<TBusManager>();
  if (!bus) bus = LevelBus();
  if (!bus || !bus->Rain) {
    LogSceneDataError(*this, "TBusManager.Rain", "is not set; the tunnel changes nothing");
    return;
  }
  // The state is set, not toggled, so a second player collider entering leaves the rain off.
  bus->Rain->SetActive(shown);
}

}  // namespace game
