/*
 * Looks up the active player vehicle once in Start and aims this object's transform at its
 * position on every Update.
 */
#include "menus/look_at.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/car_controller.h"

namespace game {

void LookAt::Start() {
  engine::CarController* vehicle = engine::CarController::ActivePlayerVehicle();
  // This replaces any target set earlier; without a vehicle, Update does nothing.
  target = vehicle ? &vehicle->gameObject() : nullptr;
}

void LookAt::Update() {
  if (engine::GameObject* t = target.get()) transform().LookAt(t->transform().position());
}

}  // namespace game
