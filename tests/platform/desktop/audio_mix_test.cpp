// The desktop folder is built into the windowed executable only, so the pure
// mixer is compiled into this test directly.
#include "platform/desktop/audio_mix.cpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The voice stores a bare pointer into the vector, so the vector must outlive the voice and must
// not reallocate. A frame is one sample per channel: two samples make two mono frames or one
// stereo frame. channels is a divisor and must not be zero.
MixVoice VoiceOf(const std::vector<float>& samples, int channels = 1) {
  MixVoice v;
  v.samples = samples.data();
  v.channels = channels;
  v.frameCount = samples.size() / static_cast<std::size_t>(channels);
  return v;
}

TEST(AudioMixTest, SumsVoicesWithTheirGainsAndLimitsTheLoudParts) {
  const std::vector<float> a{0.3f, 0.3f, 0.3f, 0.3f};
  const std::vector<float> b{0.2f, -0.2f, 0.2f, -0.2f};
  std::vector<MixVoice> voices{VoiceOf(a), VoiceOf(b)};
  // Both gains are set alike so that no ramp runs over the buffer. The second voice then adds 0.4
  // or -0.4 to 0.3, which gives 0.7 and -0.1.
  voices[1].gain = voices[1].appliedGain = 2.f;
  std::vector<float> out(4, 9.f);  // stale data is overwritten
  MixVoices(voices, out, 1);
  const float expected[] = {0.7f, -0.1f, 0.7f, -0.1f};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;

  // Two loud voices stay within full scale, still ordered by loudness.
  const std::vector<float> loud{0.9f, -0.9f, 0.45f};
  // The raw sums are 1.8, -1.8 and 0.9. A hard clip would also keep the first two in range; the
  // checks below ask in addition that the result is symmetric in sign and that the quieter sum
  // stays below the louder ones.
  std::vector<MixVoice> two{VoiceOf(loud), VoiceOf(loud)};
  std::vector<float> limited(3);
  MixVoices(two, limited, 1);
  EXPECT_GT(limited[0], 0.99f);
  EXPECT_LE(limited[0], 1.f);
  EXPECT_FLOAT_EQ(limited[1], -limited[0]);
  EXPECT_GT(limited[2], 0.8f);
  EXPECT_LT(limited[2], limited[0]);
}

TEST(AudioMixTest, OneShotEndsAndLoopWraps) {
  const std::vector<float> clip{0.1f, 0.2f, 0.3f};
  std::vector<MixVoice> voices{VoiceOf(clip), VoiceOf(clip)};
  voices[1].loop = true;
  std::vector<float> out(5);
  // The one-voice span keeps the looping voice out of this mix, so its position is still 0 when
  // its turn comes. The buffer is two frames longer than the clip, and that tail must be zero.
  MixVoices(std::span(voices).first(1), out, 1);
  EXPECT_TRUE(voices[0].finished);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(out[i], clip[i]);
  EXPECT_EQ(out[3], 0.f);
  EXPECT_EQ(out[4], 0.f);

  MixVoices(std::span(voices).last(1), out, 1);
  EXPECT_FALSE(voices[1].finished);
  const float looped[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[i], looped[i]) << i;
  // Five frames read from a three-frame loop leave the position at 5 - 3 = 2, ready for the next
  // buffer.
  EXPECT_DOUBLE_EQ(voices[1].position, 2.0);

  // A finished voice stays silent in later buffers.
  MixVoices(std::span(voices).first(1), out, 1);
  // out still holds the looped samples from the call before, so zeros here mean the buffer was
  // cleared although no voice sounded.
  EXPECT_EQ(out, std::vector<float>(5, 0.f));
}

TEST(AudioMixTest, PitchResamplesByInterpolation) {
  const std::vector<float> ramp{0.f, 0.2f, 0.4f, 0.6f, 0.8f};
  struct Case {
    double step;
    std::vector<float> expected;
    double endPosition;  // negative: the voice has ended
  };
  // The position moves by step for each output frame. At 0.5, four frames end at 2.0, with the odd
  // ones halfway between two samples. At 2.0 the reads fall on 0, 2 and 4, and the next one, 6, is
  // past the five-frame ramp.
  const Case cases[] = {
      {0.5, {0.f, 0.1f, 0.2f, 0.3f}, 2.0},  // an octave down: twice as long
      {2.0, {0.f, 0.4f, 0.8f, 0.f}, -1.0},   // an octave up: ends after three frames
      {0.0, {0.f, 0.f, 0.f, 0.f}, 1.0},     // pitch 0 holds, silent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    std::vector<MixVoice> voices{VoiceOf(ramp)};
    voices[0].step = c.step;
    // The held voice starts on sample 1, which is 0.2. Started at 0 it would read a zero sample,
    // and silence would prove nothing.
    voices[0].position = c.step == 0.0 ? 1.0 : 0.0;
    std::vector<float> out(4);
    MixVoices(voices, out, 1);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << i;
    EXPECT_EQ(voices[0].finished, c.endPosition < 0.0);
    if (c.endPosition >= 0.0) {
      EXPECT_DOUBLE_EQ(voices[0].position, c.endPosition);
    }
  }
}

TEST(AudioMixTest, PausedVoiceHoldsItsPlace) {
  const std::vector<float> clip{0.1f, 0.2f, 0.3f};
  std::vector<MixVoice> voices{VoiceOf(clip)};
  voices[0].paused = true;
  voices[0].position = 1.0;
  std::vector<float> out(2);
  MixVoices(voices, out, 1);
  EXPECT_EQ(out, std::vector<float>(2, 0.f));
  voices[0].paused = false;
  MixVoices(voices, out, 1);
  // Playback resumes at sample 1, where the voice was paused, so neither the pause nor the silent
  // buffer used up any of the clip.
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.3f);
}

TEST(AudioMixTest, GainChangesRampAcrossTheBuffer) {
  const std::vector<float> ones(8, 0.5f);
  std::vector<MixVoice> voices{VoiceOf(ones)};
  voices[0].appliedGain = 0.f;
  voices[0].gain = 1.f;
  std::vector<float> out(4);
  MixVoices(voices, out, 1);
  // The gain climbs by a quarter per frame, 0.25 to 1, and scales samples of 0.5. It reaches the
  // target on the last frame, and appliedGain keeps that value so the next buffer can start from
  // it without a jump.
  EXPECT_EQ(out, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
  EXPECT_EQ(voices[0].appliedGain, 1.f);
}

TEST(AudioMixTest, ChannelsAreSpreadOrFolded) {
  const std::vector<float> mono{0.5f};
  const std::vector<float> stereo{0.2f, 0.6f};
  struct Case {
    const std::vector<float>* clip;
    int clipChannels;
    int outChannels;
    std::vector<float> expected;
  };
  // Mono is copied to both outputs, stereo folds to the mean, (0.2 + 0.6) / 2 = 0.4, and four
  // outputs repeat the left and right pair.
  const Case cases[] = {
      {&mono, 1, 2, {0.5f, 0.5f}},
      {&stereo, 2, 2, {0.2f, 0.6f}},
      {&stereo, 2, 1, {0.4f}},
      {&stereo, 2, 4, {0.2f, 0.6f, 0.2f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outChannels);
    std::vector<MixVoice> voices{VoiceOf(*c.clip, c.clipChannels)};
    std::vector<float> out(static_cast<std::size_t>(c.outChannels));
    MixVoices(voices, out, c.outChannels);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.expected[i]) << i;
  }
}

TEST(AudioMixTest, BrokenVoicesAndBuffersAreSilentNotFatal) {
  const std::vector<float> clip{0.5f, 0.5f};
  // The three voices fail in different ways: no samples at all, an infinite position, and a
  // negative gain. The buffer starts at 1, so it must be written with silence and not just left
  // alone.
  std::vector<MixVoice> voices{MixVoice{}, VoiceOf(clip), VoiceOf(clip)};
  voices[1].position = 1e300 * 1e300;  // not finite
  voices[2].gain = voices[2].appliedGain = -1.f;
  std::vector<float> out(3, 1.f);
  MixVoices(voices, out, 1);
  EXPECT_EQ(out, std::vector<float>(3, 0.f));
  // Neither a channel count of zero nor an empty buffer may cause a crash.
  MixVoices(voices, out, 0);
  EXPECT_EQ(out, std::vector<float>(3, 0.f));
  MixVoices(voices, std::span<float>(), 2);
}

}  // namespace
}  // namespace engine
