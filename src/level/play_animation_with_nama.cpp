/*
 * Hands a state name from the scene data to an animator once at Start, logging an error if either
 * is unset.
 */
#include "level/play_animation_with_nama.h"

#include "level/scene_data_log.h"

#include "platform/media/animator.h"

namespace game {

void PlayAnimationWithNama::Start() {
  if (!animator) {
    LogSceneDataError(*this, "animator", "is not set; nothing plays");
    return;
  }
  if (anim_Name.empty()) {
    LogSceneDataError(*this, "anim_Name", "is empty; nothing plays");
    return;
  }
  animator->Play(anim_Name);
}

}  // namespace game
