/*
 * Works out a camera pose in layers: the object's own transform first, then the follow target,
 * then the look-at target, which replaces only the rotation. LateUpdate writes the result back to
 * the transform. A CameraBrain or other caller can ask for Pose at any time, as it changes
 * nothing.
 */
#include "platform/packages/camera_blend/virtual_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

CameraPose VirtualCamera::Pose() const {
  CameraPose pose{transform().position(), transform().rotation(),
                  std::isfinite(fieldOfView) && fieldOfView > 0.f ? fieldOfView : 60.f};
  if (const GameObject* f = follow.get()) {
    pose.position = f->transform().position() + f->transform().rotation() * followOffset;
    pose.rotation = f->transform().rotation();
  }
  // Comes after follow, because the direction is measured from the followed position.
  if (const GameObject* l = lookAt.get()) {
    const glm::vec3 dir = l->transform().position() - pose.position;
    const glm::vec3 up(0.f, 1.f, 0.f);
    // The length test below keeps dir / len from dividing by zero when camera and target coincide.
    const float len = glm::length(dir);
    // Straight up or down has no heading to keep; leave the rotation.
    if (len > 1e-6f && std::abs(glm::dot(dir / len, up)) < 0.9999f) pose.rotation = glm::quatLookAtLH(dir / len, up);
  }
  return pose;
}

void VirtualCamera::LateUpdate() {
  // With no target the pose is the transform itself, so there is nothing to write.
  if (!follow && !lookAt) return;
  const CameraPose pose = Pose();
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
}

}  // namespace engine
