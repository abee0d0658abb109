#pragma once

#include <vector>

namespace engine {

class Object;
class PlayableBehaviour;

// One clip as its track's mixer sees it in a frame, in the track's clip order.
struct MixerInput {
  const PlayableBehaviour* behaviour = nullptr;  // null: the clip's asset made none
  float weight = 0.f;
  bool playing = false;  // the playhead is inside the clip or a gap it holds
  bool valid() const { return behaviour != nullptr; }
};

// Combines a clip track's clips into what its bound object shows, once per
// frame of the cut-scene player.
class TrackMixer {
 public:
  virtual ~TrackMixer() = default;
  // binding is the track's bound object; null when it is missing or gone.
  virtual void ProcessFrame(const std::vector<MixerInput>& inputs, Object* binding) = 0;
  // Playback stopped: by default the mix of no clips at all.
  virtual void OnGraphStop(Object* binding) { ProcessFrame({}, binding); }
};

}  // namespace engine
