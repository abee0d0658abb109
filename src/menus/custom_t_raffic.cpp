/*
 * Gives a scene event a parameterless call that deactivates this component's own object.
 */
#include "menus/custom_t_raffic.h"

#include "platform/core/game_object.h"

namespace game {

void Custom_tRaffic::Traffic_Off() { gameObject().SetActive(false); }

}  // namespace game
