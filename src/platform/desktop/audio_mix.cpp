#include "platform/desktop/audio_mix.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The clip's sample of channel `channel` at a fractional frame position,
// between the frame below and the one after it (the first frame again for a
// loop, silence past the end otherwise).
float SampleAt(const MixVoice& v, double position, int channel) {
  const auto frame = static_cast<std::size_t>(position);
  const float t = static_cast<float>(position - static_cast<double>(frame));
  const std::size_t ch = static_cast<std::size_t>(channel);
  const std::size_t stride = static_cast<std::size_t>(v.channels);
  const float a = v.samples[frame * stride + ch];
  std::size_t next = frame + 1;
  if (next >= v.frameCount) {
    if (!v.loop) return a * (1.f - t);
    next = 0;
  }
  const float b = v.samples[next * stride + ch];
  return a + (b - a) * t;
}

float ChannelSample(const MixVoice& v, double position, int outChannel, int outChannels) {
  if (v.channels == 1) return SampleAt(v, position, 0);
  if (outChannels == 1) {
    float sum = 0.f;
    for (int c = 0; c < v.channels; ++c) sum += SampleAt(v, position, c);
    return sum / static_cast<float>(v.channels);
  }
  return SampleAt(v, position, outChannel % v.channels);
}

// Above the knee the sum bends smoothly toward full scale instead of being
// cut, so the loud moments when many sounds overlap sound pressed, not torn.
constexpr float kKnee = 0.8f;

float Limit(float s) {
  if (!std::isfinite(s)) return 0.f;
  const float a = std::fabs(s);
  if (a <= kKnee) return s;
  return std::copysign(kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee)), s);
}

bool Audible(const MixVoice& v) {
  return !v.finished && !v.paused && v.samples && v.frameCount > 0 && v.channels > 0 && v.step > 0.0 &&
         std::isfinite(v.step) && std::isfinite(v.position);
}

void MixOne(MixVoice& v, std::span<float> out, int outChannels, std::size_t frames) {
  const double length = static_cast<double>(v.frameCount);
  if (v.position < 0.0) v.position = 0.0;
  if (v.position >= length) {
    if (!v.loop) {
      v.finished = true;
      return;
    }
    v.position = std::fmod(v.position, length);
  }
  const float to = std::isfinite(v.gain) ? std::max(0.f, v.gain) : 0.f;
  const float from = std::isfinite(v.appliedGain) ? std::max(0.f, v.appliedGain) : to;
  for (std::size_t i = 0; i < frames; ++i) {
    // A gain change ramps across the buffer instead of stepping, so volume
    // and pitch that follow the game every frame do not click.
    const float gain = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    float* frame = out.data() + i * static_cast<std::size_t>(outChannels);
    for (int c = 0; c < outChannels; ++c) frame[c] += gain * ChannelSample(v, v.position, c, outChannels);
    v.position += v.step;
    if (v.position >= length) {
      if (!v.loop) {
        v.finished = true;
        break;
      }
      v.position = std::fmod(v.position, length);
    }
  }
  v.appliedGain = to;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outChannels) {
  std::fill(out.begin(), out.end(), 0.f);
  if (outChannels < 1) return;
  const std::size_t frames = out.size() / static_cast<std::size_t>(outChannels);
  if (frames == 0) return;
  for (MixVoice& v : voices)
    if (Audible(v)) MixOne(v, out, outChannels, frames);
  for (float& s : out) s = Limit(s);
}

}  // namespace engine
