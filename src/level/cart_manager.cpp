/*
 * Multiplies a cart's speed on request and puts back the value read on enabling; without a cart
 * both requests do nothing.
 */
#include "level/cart_manager.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/packages/camera_blend/camera_track_cart.h"

namespace game {

void CartManager::OnEnable() {
  cart = gameObject().GetComponent<engine::CameraTrackCart>();
  if (!cart) {
    LogSceneDataError(*this, "cart", "has no camera-track cart on its object; the speed controls do nothing");
    return;
  }
  orignalSpeed = cart->speed;
}

void CartManager::DubelSpped() {
  // Calls compound: from speed 2, two calls give 18, and a single RevertSpeed returns to 2.
  if (cart) cart->speed *= 3.f;
}

void CartManager::RevertSpeed() {
  if (cart) cart->speed = orignalSpeed;
}

}  // namespace game
