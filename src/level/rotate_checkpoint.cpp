#include "level/rotate_checkpoint.h"

#include "platform/core/game_object.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void RotateCheckpoint::Update() {
  glm::vec3 axis;
  if (rotateX)
    axis = {1.f, 0.f, 0.f};
  else if (rotateY)
    axis = {0.f, 1.f, 0.f};
  else if (rotateZ)
    axis = {0.f, 0.f, 1.f};
  else
    return;
  engine::Transform& t = transform();
  t.localRotation = t.localRotation * glm::angleAxis(glm::radians(rotateSpeed), axis);
}

}  // namespace game
