/*
 * Keeps timed clips in start order and turns a timeline time into one mixer input per clip.
 * AddClip repairs bad timings, inserts the clip and works out the blends again. OnPlay creates the
 * behaviours, Evaluate passes them with their weights and the bound object to the mixer, and
 * OnStop drops them and tells the mixer that playback is over. Clips and behaviours are matched by
 * index.
 */
#include "platform/packages/cutscene/clip_track.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Every bit in caps must be present; a clip without an asset allows nothing.
bool Allows(const TimelineClip& clip, std::uint32_t caps) {
  return clip.asset && (clip.asset->clipCaps() & caps) == caps;
}

}  // namespace

ClipTrack::ClipTrack(std::string trackName, std::unique_ptr<TrackMixer> trackMixer)
    : TimelineTrack(std::move(trackName)), mixer_(std::move(trackMixer)) {}

// The returned reference points into the vector, so it lasts only until the next AddClip, which
// may move the clips.
TimelineClip& ClipTrack::AddClip(TimelineClip clip) {
  const bool timed = std::isfinite(clip.start) && std::isfinite(clip.duration) && clip.start >= 0.0 &&
                     clip.duration > 0.0;
  if (!timed) {
    Log::Error("ClipTrack '" + name + "': clip '" + clip.displayName +
               "' needs a start of 0 or more and a positive duration; using 0 and 1 s");
    // A usable start is kept and a negative one becomes 0, but the duration becomes 1 even when
    // only the start was bad.
    clip.start = std::isfinite(clip.start) ? std::max(clip.start, 0.0) : 0.0;
    clip.duration = 1.0;
  }
  clip.easeInDuration = std::clamp(std::isfinite(clip.easeInDuration) ? clip.easeInDuration : 0.0, 0.0, clip.duration);
  clip.easeOutDuration =
      std::clamp(std::isfinite(clip.easeOutDuration) ? clip.easeOutDuration : 0.0, 0.0, clip.duration);
  const auto at = std::upper_bound(clips_.begin(), clips_.end(), clip.start,
                                   [](double start, const TimelineClip& c) { return start < c.start; });
  // Taken before the insert, which may invalidate `at`.
  const auto index = static_cast<std::size_t>(at - clips_.begin());
  clips_.insert(at, std::move(clip));
  RefreshBlends();
  return clips_[index];
}

// Starts from zero, since a new clip may come between two that used to blend. Only neighbours are
// compared: clips of 0 to 3 and 2 to 6 overlap by 1, which becomes the first one's blend out and
// the second one's blend in. The overlap is never longer than either clip.
void ClipTrack::RefreshBlends() {
  for (TimelineClip& c : clips_) c.blendInDuration = c.blendOutDuration = 0.0;
  for (std::size_t i = 1; i < clips_.size(); ++i) {
    TimelineClip& before = clips_[i - 1];
    TimelineClip& after = clips_[i];
    if (!Allows(before, ClipCapsBlending) || !Allows(after, ClipCapsBlending)) continue;
    const double overlap = std::min({before.end() - after.start, after.duration, before.duration});
    if (overlap <= 0.0) continue;
    before.blendOutDuration = overlap;
    after.blendInDuration = overlap;
  }
}

bool ClipTrack::PlayingAt(std::size_t index, double time) const {
  const TimelineClip& c = clips_[index];
  // The end counts too, so two touching clips both play at the time they share.
  if (time >= c.start && time <= c.end()) return true;
  if (!Allows(c, ClipCapsExtrapolation)) return false;
  // A gap goes to one clip at most. Between clips of 0 to 2 and 5 to 8, time 3 belongs to the
  // first if it holds afterwards, otherwise to the second if it holds beforehand.
  if (time < c.start && c.preExtrapolation == ClipExtrapolation::Hold) {
    if (index == 0) return true;
    // A gap held by the clip before belongs to that clip.
    const TimelineClip& before = clips_[index - 1];
    if (before.postExtrapolation == ClipExtrapolation::Hold && Allows(before, ClipCapsExtrapolation)) return false;
    return time > before.end();
  }
  if (time > c.end() && c.postExtrapolation == ClipExtrapolation::Hold) {
    // After the last clip there is no next start, so its hold has no end.
    const double gapEnd =
        index + 1 < clips_.size() ? clips_[index + 1].start : std::numeric_limits<double>::infinity();
    return time < gapEnd;
  }
  return false;
}

std::vector<MixerInput> ClipTrack::InputsAt(double time) const {
  std::vector<MixerInput> inputs(clips_.size());
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    MixerInput& input = inputs[i];
    // Outside playback there are no behaviours, so the input carries null but still gets its
    // playing flag and weight.
    input.behaviour = i < behaviours_.size() ? behaviours_[i].get() : nullptr;
    input.playing = PlayingAt(i, time);
    input.weight = input.playing ? clips_[i].WeightAt(time) : 0.f;
  }
  return inputs;
}

double ClipTrack::EndTime() const {
  double end = 0.0;
  for (const TimelineClip& c : clips_) end = std::max(end, c.end());
  return end;
}

void ClipTrack::OnPlay(double) {
  behaviours_.clear();
  // A clip without an asset gets a null entry, which keeps the later indexes in step.
  for (const TimelineClip& c : clips_) behaviours_.push_back(c.asset ? c.asset->CreatePlayable() : nullptr);
  playing_ = true;
}

void ClipTrack::Evaluate(double time) {
  if (!playing_ || !mixer_) return;
  mixer_->ProcessFrame(InputsAt(time), binding.get());
}

// The flag makes a second stop do nothing. The behaviours are gone by the time the mixer's
// OnGraphStop runs.
void ClipTrack::OnStop() {
  if (!playing_) return;
  playing_ = false;
  behaviours_.clear();
  if (mixer_) mixer_->OnGraphStop(binding.get());
}

}  // namespace engine
