#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/packages/camera_blend/camera_pose.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Showroom data of a bus: the camera poses it is best seen from and a fixed
// camera for it. Read by the menus' camera set-up, not by game logic.
class VehicleStats : public engine::Component {
 public:
  const char* KindName() const override { return "VehicleStats"; }

  std::vector<engine::CameraPose> cameraPoses;
  engine::Ref<engine::GameObject> staticCamera;
};

}  // namespace game
