// Clip weights on a clip track: eases, the blends of overlapping clips, held
// gaps, and the order the mixer sees the clips in.

#include "platform/packages/cutscene/clip_track.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// The behaviour carries its asset's name so that a test can tell which clip a mixer input came
// from.
struct Tag : PlayableBehaviour {
  std::string name;
};

// The caps are a constructor argument because they decide whether the track may blend or hold this
// clip.
class TagAsset : public ClipAsset {
 public:
  TagAsset(std::string n, std::uint32_t c) : name(std::move(n)), caps(c) {}
  std::unique_ptr<PlayableBehaviour> CreatePlayable() const override {
    auto tag = std::make_unique<Tag>();
    tag->name = name;
    return tag;
  }
  std::uint32_t clipCaps() const override { return caps; }
  std::string name;
  std::uint32_t caps;
};

// Remembers what it was handed last.
class RecordingMixer : public TrackMixer {
 public:
  // Copies the list so it can be read after Evaluate returns. The behaviour pointers inside are
  // copied as pointers and not owned here.
  void ProcessFrame(const std::vector<MixerInput>& in, Object*) override { inputs = in; }
  std::vector<MixerInput> inputs;
};

constexpr std::uint32_t kAll = ClipCapsBlending | ClipCapsExtrapolation;

// Builds a clip by value with no eases and every capability the tests need unless told otherwise.
// Each call makes its own asset, so clips don't share one.
TimelineClip Clip(const std::string& name, double start, double duration, double easeIn = 0.0, double easeOut = 0.0,
                  std::uint32_t caps = kAll) {
  TimelineClip c;
  c.displayName = name;
  c.start = start;
  c.duration = duration;
  c.easeInDuration = easeIn;
  c.easeOutDuration = easeOut;
  c.asset = std::make_shared<TagAsset>(name, caps);
  return c;
}

TEST(TimelineClipTest, WeightRisesOverTheEaseInHoldsAndFallsOverTheEaseOut) {
  // The clip runs from 1 to 5. Its ease-in ends at 2 and its ease-out starts at 3, so at 4.5 the
  // weight is the 0.5 s left over the 2 s ease, or 0.25.
  const TimelineClip c = Clip("c", 1.0, 4.0, 1.0, 2.0);
  const std::pair<double, float> cases[] = {{1.0, 0.f}, {1.5, 0.5f}, {2.0, 1.f}, {2.5, 1.f},
                                            {3.0, 1.f}, {4.0, 0.5f}, {4.5, 0.25f}, {5.0, 0.f}};
  for (const auto& [t, w] : cases) EXPECT_NEAR(c.WeightAt(t), w, 1e-6) << "at " << t;
}

TEST(ClipTrackTest, OverlappingClipsBlendOverTheOverlapInsteadOfTheirEases) {
  ClipTrack track("t", std::make_unique<RecordingMixer>());
  // Clip a runs 0 to 3 and b runs 2 to 5, so they share one second. That second replaces the 0.5 s
  // eases on the touching sides: at 2.25 b is a quarter in at 0.25 and a is at 0.75.
  track.AddClip(Clip("a", 0.0, 3.0, 0.5, 0.5));
  track.AddClip(Clip("b", 2.0, 3.0, 0.5, 0.5));
  const TimelineClip& a = track.clips()[0];
  const TimelineClip& b = track.clips()[1];
  EXPECT_DOUBLE_EQ(a.blendOutDuration, 1.0);
  EXPECT_DOUBLE_EQ(b.blendInDuration, 1.0);
  EXPECT_NEAR(a.WeightAt(2.25) + b.WeightAt(2.25), 1.f, 1e-6) << "a cross-fade adds up to one";
  EXPECT_NEAR(b.WeightAt(2.25), 0.25f, 1e-6);
  EXPECT_NEAR(a.WeightAt(0.25), 0.5f, 1e-6) << "the ease-in still applies where nothing overlaps";
}

TEST(ClipTrackTest, ClipsWhoseAssetRefusesBlendingKeepTheirEases) {
  ClipTrack track("t", std::make_unique<RecordingMixer>());
  // The same overlap as in the blending test, but with no capability for it. At 2.5 a cross-fade
  // would give 0.5, while here a stays at full weight.
  track.AddClip(Clip("a", 0.0, 3.0, 0.0, 0.0, ClipCapsNone));
  track.AddClip(Clip("b", 2.0, 3.0, 0.0, 0.0, ClipCapsNone));
  EXPECT_DOUBLE_EQ(track.clips()[0].blendOutDuration, 0.0);
  EXPECT_FLOAT_EQ(track.clips()[0].WeightAt(2.5), 1.f);
}

TEST(ClipTrackTest, MixerSeesClipsInStartOrderWithTheirBehavioursOnlyWhilePlaying) {
  auto owned = std::make_unique<RecordingMixer>();
  // The track takes ownership of the mixer, so the raw pointer has to be taken before the move. It
  // is valid for as long as the track lives.
  RecordingMixer* mixer = owned.get();
  ClipTrack track("t", std::move(owned));
  // Added out of order on purpose: input 0 must be the clip that starts at 0, not the one that was
  // added first.
  track.AddClip(Clip("second", 2.0, 1.0));
  track.AddClip(Clip("first", 0.0, 1.0));
  EXPECT_FALSE(track.InputsAt(0.5)[0].valid()) << "no behaviour before playback starts";

  track.OnPlay(3.0);
  track.Evaluate(0.5);
  ASSERT_EQ(mixer->inputs.size(), 2u);
  // The cast holds because every clip here has a TagAsset, whose playable is a Tag.
  EXPECT_EQ(static_cast<const Tag*>(mixer->inputs[0].behaviour)->name, "first");
  EXPECT_TRUE(mixer->inputs[0].playing);
  EXPECT_FLOAT_EQ(mixer->inputs[0].weight, 1.f);
  EXPECT_FALSE(mixer->inputs[1].playing);
  EXPECT_FLOAT_EQ(mixer->inputs[1].weight, 0.f);

  track.OnStop();
  EXPECT_TRUE(mixer->inputs.empty()) << "stopping mixes no clip at all";
}

TEST(ClipTrackTest, HeldClipsFillTheGapUpToTheirNeighbour) {
  ClipTrack track("t", std::make_unique<RecordingMixer>());
  TimelineClip a = Clip("a", 0.0, 1.0);
  a.postExtrapolation = ClipExtrapolation::Hold;
  TimelineClip b = Clip("b", 3.0, 1.0, 0.5, 0.0);
  b.preExtrapolation = ClipExtrapolation::Hold;
  track.AddClip(a);
  track.AddClip(b);
  track.OnPlay(4.0);
  // At 2.0 neither clip covers the playhead: a ended at 1 and b starts at 3. Both ask to hold into
  // the gap, and a's hold takes all of it, so only one clip contributes.
  const std::vector<MixerInput> inGap = track.InputsAt(2.0);
  EXPECT_TRUE(inGap[0].playing);
  EXPECT_FLOAT_EQ(inGap[0].weight, 1.f) << "held at its end's weight";
  EXPECT_FALSE(inGap[1].playing) << "b's pre-hold starts only where a ends, and a holds to b";

  TimelineClip late = Clip("late", 6.0, 1.0);
  late.preExtrapolation = ClipExtrapolation::Hold;
  // The clip still asks for a pre-hold, but its asset now lacks the capability. At 5.0, in the gap
  // between b's end at 4 and its own start at 6, it must therefore stay silent.
  late.asset = std::make_shared<TagAsset>("late", ClipCapsBlending);  // no extrapolation
  track.AddClip(late);
  track.OnPlay(7.0);
  EXPECT_FALSE(track.InputsAt(5.0)[2].playing) << "an asset without extrapolation never holds";
}

TEST(ClipTrackTest, ABadClipTimeIsLoggedAndRepaired) {
  ClipTrack track("t", std::make_unique<RecordingMixer>());
  // A negative start becomes 0 and a zero duration becomes 1. The eases are limited by the
  // repaired duration: 5 s is cut to 1 s, where the original duration would have cut it to 0.
  const TimelineClip& c = track.AddClip(Clip("bad", -2.0, 0.0, 5.0, 5.0));
  EXPECT_DOUBLE_EQ(c.start, 0.0);
  EXPECT_DOUBLE_EQ(c.duration, 1.0);
  EXPECT_DOUBLE_EQ(c.easeInDuration, 1.0) << "eases never exceed the clip";
}

}  // namespace
}  // namespace engine
