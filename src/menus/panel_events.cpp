/*
 * Plays the panel's sound, if one is set, whenever OnEnable runs.
 */
#include "menus/panel_events.h"

#include "state/sound_manager.h"

namespace game {

void PanelEvents::OnEnable() {
  if (!onActiveSound) return;
  if (SoundManager* sound = SoundManager::Instance) sound->PlayUIClip(onActiveSound, 1.f);
}

}  // namespace game
