/*
 * Copies the main camera's rotation instead of aiming at its position; without one, nothing turns.
 */
#include "render/bill_board.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"

namespace game {

void BillBoard::Update() {
  if (engine::Camera* camera = engine::Camera::main()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace game
