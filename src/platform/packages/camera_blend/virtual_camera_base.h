#pragma once

#include "platform/core/component.h"
#include "platform/packages/camera_blend/camera_pose.h"

#include <cstdint>
#include <vector>

namespace engine {

// Anything a CameraBrain can show: a single virtual camera or a blend list.
// Live ones (enabled, on an active object) are known to the brains; among
// them the highest priority wins, and of equal priorities the one enabled
// last. A camera whose parent object holds a BlendListCamera belongs to that
// list and is never shown on its own.
class VirtualCameraBase : public Component {
 public:
  int priority = 10;

  virtual CameraPose Pose() const = 0;

  bool IsManaged() const;
  // The camera a brain should show now; null when none is live.
  static VirtualCameraBase* Live();
  // Every live camera, managed ones included, in the order they were enabled.
  static const std::vector<VirtualCameraBase*>& AllLive();

  // Join and leave the live cameras; a subclass that overrides them calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enabledStamp_ = 0;
};

}  // namespace engine
