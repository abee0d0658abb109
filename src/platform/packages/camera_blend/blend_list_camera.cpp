/*
 * Plays the enabled child cameras in order, each held for a time and then blended into the next.
 * Update only advances a clock while playing; isBlending, currentCamera and Pose collect the
 * children afresh and ask MomentAt where that clock falls, so adding, removing or disabling a
 * child can shift the result at once.
 */
#include "platform/packages/camera_blend/blend_list_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

#include <cmath>

namespace engine {

namespace {

float Seconds(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }

}  // namespace

void BlendListCamera::OnEnable() {
  VirtualCameraBase::OnEnable();
  warnedEmpty_ = false;
  if (playOnEnable) Play();
}

void BlendListCamera::Play() {
  elapsed_ = 0.f;
  playing_ = true;
}

// The clock keeps its value, so the list stays on its current camera or mid-blend weight; Play
// restarts from 0.
void BlendListCamera::Stop() { playing_ = false; }

void BlendListCamera::Update() {
  if (playing_) elapsed_ += Time::deltaTime();
}

std::vector<VirtualCameraBase*> BlendListCamera::Cameras() const { return CollectCameras(); }

// Refills the shared cameras_, so a reference returned earlier changes with the next call. Only
// direct children count.
const std::vector<VirtualCameraBase*>& BlendListCamera::CollectCameras() const {
  cameras_.clear();
  for (const auto& child : gameObject().children()) {
    if (!child->activeInHierarchy()) continue;
    if (auto* c = child->GetComponent<VirtualCameraBase>(); c && c->enabled()) cameras_.push_back(c);
  }
  return cameras_;
}

BlendListStep BlendListCamera::StepFor(std::size_t index) const {
  BlendListStep s = index < steps.size() ? steps[index] : defaultStep;
  s.hold = Seconds(s.hold);
  s.blend.time = s.blend.IsCut() ? 0.f : s.blend.time;
  return s;
}

// With two cameras, hold 2 and blend 1, a loop's cycle is 6: at 5.5 the walk subtracts 2, 1 and 2,
// leaving 0.5 in the blend from camera 1 back to 0. Without loop it stays on camera 1.
BlendListCamera::Moment BlendListCamera::MomentAt(float seconds, std::size_t cameraCount) const {
  if (cameraCount == 0) return {};
  float t = Seconds(seconds);
  if (loop) {
    float cycle = 0.f;
    for (std::size_t i = 0; i < cameraCount; ++i) cycle += StepFor(i).hold + StepFor(i).blend.time;
    // A zero cycle would make fmod return NaN.
    if (!(cycle > 0.f)) return {};
    t = std::fmod(t, cycle);
  }
  for (std::size_t i = 0; i < cameraCount; ++i) {
    const BlendListStep s = StepFor(i);
    const bool last = i + 1 == cameraCount;
    if (last && !loop) return {i, i, 0.f};
    if (t < s.hold) return {i, i, 0.f};
    t -= s.hold;
    // In a loop of one camera next is that same camera, so isBlending stays false.
    const std::size_t next = last ? 0 : i + 1;
    if (t < s.blend.time) return {i, next, s.blend.Weight(t)};
    t -= s.blend.time;
  }
  return {0, 0, 0.f};  // the end of a loop's cycle, by rounding
}

bool BlendListCamera::isBlending() const {
  const Moment m = MomentAt(elapsed_, CollectCameras().size());
  return m.from != m.to;
}

VirtualCameraBase* BlendListCamera::currentCamera() const {
  const std::vector<VirtualCameraBase*>& cams = CollectCameras();
  if (cams.empty()) return nullptr;
  return cams[MomentAt(elapsed_, cams.size()).to];
}

CameraPose BlendListCamera::Pose() const {
  const std::vector<VirtualCameraBase*>& cams = CollectCameras();
  if (cams.empty()) {
    if (!warnedEmpty_)
      Log::Warning("BlendListCamera '" + gameObject().name + "' has no child cameras; it shows its own transform");
    warnedEmpty_ = true;
    return {transform().position(), transform().rotation(), 60.f};
  }
  const Moment m = MomentAt(elapsed_, cams.size());
  // The two cameras are taken out first: their poses may look at this list again.
  VirtualCameraBase* from = cams[m.from];
  VirtualCameraBase* to = cams[m.to];
  if (m.from == m.to) return from->Pose();
  return BlendPoses(from->Pose(), to->Pose(), m.weight);
}

}  // namespace engine
