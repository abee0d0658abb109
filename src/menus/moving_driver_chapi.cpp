/*
 * Runs one routine from Start that switches the driver container on and, after a second wait, off
 * again.
 */
#include "menus/moving_driver_chapi.h"

#include "platform/core/game_object.h"

namespace game {

void movingDriverChapi::Start() { StartRoutine(ShowDriver()); }

engine::Routine movingDriverChapi::ShowDriver() {
  co_await engine::WaitForSeconds(kShowAfter);
  if (engine::GameObject* driver = driverContainer.get()) driver->SetActive(true);
  co_await engine::WaitForSeconds(kShownFor);
  // Looked up again, since the object may have gone during the wait.
  if (engine::GameObject* driver = driverContainer.get()) driver->SetActive(false);
}

}  // namespace game
