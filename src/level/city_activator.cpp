/*
 * Asks the level resource registry for one named instance on Awake and keeps the result, which
 * stays null when no registry is installed or nothing could be built.
 */
#include "level/city_activator.h"

#include "level/level_resources.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

void CityActivator::Awake() {
  LevelResources* resources = LevelResources::Current();
  if (!resources) {
    engine::Log::Error("CityActivator '" + gameObject().name +
                       "': no level resources are installed; the City environment is missing");
    return;
  }
  instance_ = resources->Instantiate(kCityEnvResource);
}

}  // namespace game
