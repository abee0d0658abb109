/*
 * Picks the live virtual camera each LateUpdate, works out a pose and writes it to this object's
 * transform and Camera. A change of live camera starts a blend from the last shown pose. Later
 * frames advance the blend clock until it reaches defaultBlend.time, after which the live pose is
 * shown as it is.
 */
#include "platform/packages/camera_blend/camera_brain.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/packages/camera_blend/virtual_camera_base.h"

namespace engine {

void CameraBrain::OnEnable() {
  live_ = nullptr;
  blending_ = false;
  showing_ = false;
  camera_ = gameObject().GetComponent<Camera>();
}

void CameraBrain::LateUpdate() {
  VirtualCameraBase* live = VirtualCameraBase::Live();
  if (!live) {
    // showing_ stays set, so the next live camera blends from the last shown pose instead of
    // cutting.
    live_ = nullptr;
    blending_ = false;
    return;
  }
  if (live != live_.get()) {
    // Blend from what is on screen, so a switch in mid-blend does not jump.
    blending_ = showing_ && !defaultBlend.IsCut();
    blendFrom_ = shown_;
    blendElapsed_ = 0.f;
    live_ = live;
  } else if (blending_) {
    blendElapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  }
  // Read anew each frame, so a blend toward a moving camera ends on its present pose without a
  // jump.
  const CameraPose target = live->Pose();
  if (blending_ && blendElapsed_ >= defaultBlend.time) blending_ = false;
  Show(blending_ ? BlendPoses(blendFrom_, target, defaultBlend.Weight(blendElapsed_)) : target);
}

void CameraBrain::Show(const CameraPose& pose) {
  shown_ = pose;
  showing_ = true;
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (Camera* c = camera_.get()) c->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
