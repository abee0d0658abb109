#pragma once

#include "platform/packages/camera_blend/camera_blend_definition.h"
#include "platform/packages/camera_blend/virtual_camera_base.h"

#include <cstddef>
#include <vector>

namespace engine {

// One child camera's turn in a blend list: shown for `hold` seconds, then
// blended to the next child.
struct BlendListStep {
  float hold = 2.f;
  CameraBlendDefinition blend;
};

// A sequence shot: its child cameras (the enabled VirtualCameraBase on its
// direct children, in child order) are shown one after another, starting
// from the first child's pose. Each child holds, then blends into the next;
// the last one stays, or with `loop` blends back to the first. steps[i] is
// child i's turn; children past the end of `steps` use defaultStep.
// Poses are read live, so moving a child (the first one to where the view
// is now) moves the shot. It plays in game time from each enable.
class BlendListCamera : public VirtualCameraBase {
 public:
  const char* KindName() const override { return "BlendListCamera"; }

  std::vector<BlendListStep> steps;
  BlendListStep defaultStep;
  bool loop = false;
  bool playOnEnable = true;

  // From the first child again.
  void Play();
  // Freezes the sequence on what it shows now.
  void Stop();
  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }

  std::vector<VirtualCameraBase*> Cameras() const;
  // Where the sequence is: the camera shown (or blended from), the one
  // blended to (the same when holding), and the weight of the second.
  struct Moment {
    std::size_t from = 0;
    std::size_t to = 0;
    float weight = 0.f;
  };
  Moment MomentAt(float seconds, std::size_t cameraCount) const;
  bool isBlending() const;
  // The held camera, or the one being blended to; null without children.
  VirtualCameraBase* currentCamera() const;

  CameraPose Pose() const override;

  void OnEnable() override;
  void Update() override;

 private:
  BlendListStep StepFor(std::size_t index) const;
  // Cameras() into a list this camera keeps, so a frame's pose allocates nothing.
  const std::vector<VirtualCameraBase*>& CollectCameras() const;

  float elapsed_ = 0.f;
  bool playing_ = false;
  mutable bool warnedEmpty_ = false;
  mutable std::vector<VirtualCameraBase*> cameras_;
};

}  // namespace engine
