/*
 * Switches an object on or off by whether the playhead lies inside a clip. OnPlay records the
 * object's own active flag, and Evaluate then sets that flag for the time it is given. OnStop
 * applies postPlaybackState, using the recorded flag for Revert.
 */
#include "platform/packages/cutscene/activation_track.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Evaluate comes here for every time it is given, so SetActive is called only when the object's
// own flag differs. A null object is ignored.
void SetActiveIfChanged(GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void ActivationTrack::AddClip(double start, double duration) {
  if (!std::isfinite(start) || !std::isfinite(duration) || start < 0.0 || duration <= 0.0) {
    Log::Error("ActivationTrack '" + name + "': a clip needs a start of 0 or more and a positive duration; skipped");
    return;
  }
  clips_.push_back({start, duration});
}

// Clips may overlap and stand in any order. Clips of 0 to 2 and 2 to 4 join without a gap, as time
// 2 belongs to the second; time 4 is inactive.
bool ActivationTrack::ActiveAt(double time) const {
  for (const Clip& c : clips_)
    if (time >= c.start && time < c.start + c.duration) return true;
  return false;
}

double ActivationTrack::EndTime() const {
  double end = 0.0;
  for (const Clip& c : clips_) end = std::max(end, c.start + c.duration);
  return end;
}

// Must run before the first Evaluate, which may already change the flag that Revert gives back.
void ActivationTrack::OnPlay(double) {
  if (GameObject* o = target.get()) activeBeforePlay_ = o->activeSelf();
}

void ActivationTrack::Evaluate(double time) { SetActiveIfChanged(target.get(), ActiveAt(time)); }

void ActivationTrack::OnStop() {
  GameObject* o = target.get();
  switch (postPlaybackState) {
    case ActivationPostPlayback::LeaveAsIs: break;
    case ActivationPostPlayback::Active: SetActiveIfChanged(o, true); break;
    case ActivationPostPlayback::Inactive: SetActiveIfChanged(o, false); break;
    case ActivationPostPlayback::Revert: SetActiveIfChanged(o, activeBeforePlay_); break;
  }
}

}  // namespace engine
