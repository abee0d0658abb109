#pragma once

#include "platform/core/object.h"
#include "platform/packages/cutscene/timeline_track.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

// What an activation track leaves its object as when playback stops.
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

// Shows its object while the playhead is inside one of its clips
// (start <= t < start + duration) and hides it elsewhere.
class ActivationTrack : public TimelineTrack {
 public:
  struct Clip {
    double start = 0.0;
    double duration = 1.0;
  };

  using TimelineTrack::TimelineTrack;

  Ref<GameObject> target;
  ActivationPostPlayback postPlaybackState = ActivationPostPlayback::LeaveAsIs;

  void AddClip(double start, double duration);
  const std::vector<Clip>& clips() const { return clips_; }
  bool ActiveAt(double time) const;

  double EndTime() const override;
  void OnPlay(double timelineDuration) override;
  void Evaluate(double time) override;
  void OnStop() override;

 private:
  std::vector<Clip> clips_;
  bool activeBeforePlay_ = false;
};

}  // namespace engine
