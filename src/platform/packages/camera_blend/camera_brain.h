#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/packages/camera_blend/camera_blend_definition.h"
#include "platform/packages/camera_blend/camera_pose.h"

namespace engine {

class Camera;
class VirtualCameraBase;

// Put beside a Camera: each LateUpdate it shows the live virtual camera
// (VirtualCameraBase::Live) by moving its object there and setting the
// camera's field of view. When the live camera changes it blends over
// defaultBlend from what it showed to the new camera; the first camera
// after an enable is cut to. With no live camera it leaves the view alone.
class CameraBrain : public Component {
 public:
  const char* KindName() const override { return "CameraBrain"; }

  CameraBlendDefinition defaultBlend;
  // Blend in real time, so a paused game still blends.
  bool ignoreTimeScale = false;

  VirtualCameraBase* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // What the brain showed last.
  const CameraPose& pose() const { return shown_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Show(const CameraPose& pose);

  Ref<VirtualCameraBase> live_;
  Ref<Camera> camera_;
  CameraPose shown_;
  CameraPose blendFrom_;
  float blendElapsed_ = 0.f;
  bool blending_ = false;
  bool showing_ = false;
};

}  // namespace engine
