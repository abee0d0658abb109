/*
 * Builds a level's scenery on the first start that finds a palette set, and never twice.
 */
#include "scenes/deferred_scenery.h"

#include "platform/core/game_object.h"
#include "scenes/level_scenery_builder.h"
#include "scenes/scenery_palette.h"

namespace scenes {

void DeferredScenery::Start() {
  if (built_ || !palette) return;
  built_ = true;
  BuildLevelScenery(gameObject(), level, *palette);
}

}  // namespace scenes
