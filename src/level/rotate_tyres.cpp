/*
 * Eases a shared spin step towards its target at a rate set by the cart's speed, then applies it
 * to each tyre.
 */
#include "level/rotate_tyres.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/camera_blend/camera_track_cart.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

void RotateTyres::Update() {
  if (!isRotate) return;
  if (buscart) {
    speed = buscart->speed;
  } else if (!warnedNoCart_) {
    warnedNoCart_ = true;
    LogSceneDataError(*this, "buscart", "is not set; the tyres spin at the last speed known");
  }
  // At speed 5 and a 0.02 s frame this is 0.2, a fifth of the remaining gap.
  const float t = std::clamp(2.f * engine::Time::deltaTime() * speed, 0.f, 1.f);
  RotateMulti = glm::mix(RotateMulti, RotateOffset, t);
  const glm::quat turn(glm::radians(RotateMulti));
  // Multiplying on the right turns about the tyre's own axes; normalizing stops rounding errors
  // from building up.
  for (const engine::Ref<engine::GameObject>& tyre : Tyres)
    if (tyre) tyre->transform().localRotation = glm::normalize(tyre->transform().localRotation * turn);
}

void RotateTyres::StopRotation() { isRotate = false; }

}  // namespace game
