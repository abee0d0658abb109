/*
 * Lets the seated passengers off one after another, in a routine that pauses between them.
 */
#include "level/t_drop_passengers_point.h"

#include "level/level_links.h"
#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "level/t_passenger.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <string>

namespace game {

void TDropPassengersPoint::MovePassengersOutOfBus() { StartRoutine(MovePassengersOutOfBusCo()); }

engine::Routine TDropPassengersPoint::MovePassengersOutOfBusCo() {
  // List positions in spawn order, whatever order they sat down in.
  for (int index = 0;; ++index) {
    // Both managers are looked up on each pass, as either may vanish during the wait. With three
    // seated, indexes 0 to 2 get off and 3 ends the loop.
    TGameManager* gm = LevelGameManager();
    TBusManager* bus = LevelBus();
    if (!gm || !bus || index >= bus->seatedPassengers) break;
    const std::size_t i = static_cast<std::size_t>(index);
    TPassenger* passenger = i < gm->passengers.size() ? gm->passengers[i].get() : nullptr;
    if (!passenger) {
      engine::Log::Error("TDropPassengersPoint '" + gameObject().name + "': no passenger " + std::to_string(index) +
                         " in TGameManager.passengers to get off; skipped");
      // A gap costs no waiting time.
      continue;
    }
    passenger->OutFromBus();
    // Three passengers leave at 0, 1.1 and 2.2 seconds.
    co_await engine::WaitForSeconds(kAlightInterval);
  }
}

}  // namespace game
