/*
 * Counts a red light before logging it and signalling its index, so listeners read the new count.
 */
#include "level/traffic/red_light_watcher.h"

#include "platform/core/log.h"

#include <string>

namespace game {

void RedLightWatcher::Record(int light) {
  ++count_;
  engine::Log::Debug("traffic: the bus ran the red light " + std::to_string(light));
  onRedLightRun.Invoke(light);
}

}  // namespace game
