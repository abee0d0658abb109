#pragma once

#include "platform/core/object.h"
#include "platform/packages/cutscene/timeline_clip.h"
#include "platform/packages/cutscene/timeline_track.h"
#include "platform/packages/cutscene/track_mixer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A track of clips whose behaviours a mixer blends onto the bound object.
// Clips are kept sorted by start (stable for equal starts); that is the
// mixer's input order. Blends between overlapping clips are worked out as
// clips are added, for assets that allow blending.
class ClipTrack : public TimelineTrack {
 public:
  ClipTrack(std::string trackName, std::unique_ptr<TrackMixer> trackMixer);

  Ref<Object> binding;

  TimelineClip& AddClip(TimelineClip clip);
  const std::vector<TimelineClip>& clips() const { return clips_; }
  TrackMixer* mixer() const { return mixer_.get(); }

  // The inputs the mixer gets at timeline time t (behaviours exist only while playing).
  std::vector<MixerInput> InputsAt(double time) const;

  double EndTime() const override;
  void OnPlay(double timelineDuration) override;
  void Evaluate(double time) override;
  void OnStop() override;

 private:
  void RefreshBlends();
  // Whether the clip plays at t, counting the gaps it holds.
  bool PlayingAt(std::size_t index, double time) const;

  std::unique_ptr<TrackMixer> mixer_;
  std::vector<TimelineClip> clips_;
  std::vector<std::unique_ptr<PlayableBehaviour>> behaviours_;
  bool playing_ = false;
};

}  // namespace engine
