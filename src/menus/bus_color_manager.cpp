/*
 * Plays the door's opening animation at half speed, or does nothing without an animator.
 */
#include "menus/bus_color_manager.h"

#include "platform/media/animator.h"

namespace game {

void BusColorManager::OpenDoor() {
  engine::Animator* door = doorAnimator.get();
  if (!door) return;
  door->speed = kDoorSpeed;
  door->Play("doorOpen");
}

}  // namespace game
