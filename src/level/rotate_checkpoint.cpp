/*
 * Turns the object a fixed step per Update, so a speed of 2 gives 120 degrees a second at 60
 * frames.
 */
#include "level/rotate_checkpoint.h"

#include "platform/core/transform.h"

#include <glm/glm.hpp>

namespace game {

void RotateCheckpoint::Update() {
  if (rotateX)
    transform().Rotate(glm::vec3(rotateSpeed, 0.f, 0.f));
  else if (rotateY)
    transform().Rotate(glm::vec3(0.f, rotateSpeed, 0.f));
  else if (rotateZ)
    transform().Rotate(glm::vec3(0.f, 0.f, rotateSpeed));
}

}  // namespace game
