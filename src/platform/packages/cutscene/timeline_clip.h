#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The per-playback data of one clip, made by its asset when playback starts;
// a mixer reads it (cast to the asset's own kind) each frame.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
};

// What a clip asset allows on its track.
enum ClipCaps : std::uint32_t {
  ClipCapsNone = 0,
  ClipCapsBlending = 1u << 0,       // overlapping clips blend into each other
  ClipCapsExtrapolation = 1u << 1,  // a clip may hold over the gaps around it
};

// The asset of a clip: the template its behaviour is made from.
class ClipAsset {
 public:
  virtual ~ClipAsset() = default;
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable() const = 0;
  virtual std::uint32_t clipCaps() const { return ClipCapsNone; }
};

// How a clip fills the gap before or after it up to its neighbour.
enum class ClipExtrapolation { None, Hold };

// One clip on a clip track. Its weight rises linearly over the blend-in (the
// overlap with the clip before it, else easeInDuration), is 1 in the middle
// and falls linearly over the blend-out (the overlap with the next clip,
// else easeOutDuration). Held over a gap, it keeps the weight of its nearest
// end. A gap both neighbours would hold belongs to the clip before it.
struct TimelineClip {
  std::string displayName;
  double start = 0.0;
  double duration = 1.0;
  double easeInDuration = 0.0;
  double easeOutDuration = 0.0;
  ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
  ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
  std::shared_ptr<ClipAsset> asset;

  // Worked out by the track from the overlaps; 0 without one.
  double blendInDuration = 0.0;
  double blendOutDuration = 0.0;

  double end() const { return start + duration; }
  double mixInDuration() const { return blendInDuration > 0.0 ? blendInDuration : easeInDuration; }
  double mixOutDuration() const { return blendOutDuration > 0.0 ? blendOutDuration : easeOutDuration; }
  // The blend weight at timeline time t, for t inside the clip; 0..1.
  float WeightAt(double t) const;
};

}  // namespace engine
