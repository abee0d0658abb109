/*
 * Restarts each counter that is set whenever the panel is enabled, skipping missing ones.
 */
#include "level/complete_panel.h"

#include "menus/text_value_animator.h"

namespace game {

void CompletePanel::OnEnable() {
  for (const engine::Ref<TextValueAnimator>& counter : {levelReward, collectedCoins, totalCoins})
    if (counter) counter->StartTextAnimation();
}

}  // namespace game
