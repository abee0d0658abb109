#pragma once

#include "platform/core/object.h"
#include "platform/packages/camera_blend/virtual_camera_base.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// A camera position that costs nothing until a CameraBrain shows it. Its
// pose is its transform's, or, with a follow target, the target's position
// plus followOffset in the target's space and the target's rotation; a
// look-at target turns it toward that target. It moves its own transform to
// that pose each LateUpdate so other code sees where it is.
class VirtualCamera : public VirtualCameraBase {
 public:
  const char* KindName() const override { return "VirtualCamera"; }

  float fieldOfView = 60.f;  // vertical, degrees
  Ref<GameObject> follow;
  glm::vec3 followOffset{0.f};
  Ref<GameObject> lookAt;

  CameraPose Pose() const override;
  void LateUpdate() override;
};

}  // namespace engine
