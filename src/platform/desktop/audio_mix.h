#pragma once

// The pure part of the window's audio: adding playing voices into one output
// buffer. No device, no locks, no allocation, so the audio callback can call
// it and tests can check it sample by sample.

#include <cstddef>
#include <span>

namespace engine {

// One sound being played: a view of a clip's interleaved samples and where
// it is in them. The caller owns the samples and keeps them alive.
struct MixVoice {
  const float* samples = nullptr;
  std::size_t frameCount = 0;  // samples per channel
  int channels = 1;
  double position = 0.0;  // in clip frames; fractional between two frames
  // Clip frames per output frame: pitch x clip rate / output rate. 0 or less
  // holds the voice where it is, silent.
  double step = 1.0;
  float gain = 1.f;         // wanted gain
  float appliedGain = 1.f;  // gain at the end of the last buffer; ramps to `gain` over the next one
  bool loop = false;
  bool paused = false;
  bool finished = false;  // set when a voice that does not loop reaches its end
};

// Overwrites `out` (interleaved, outChannels per frame) with the sum of the
// voices, kept within [-1, 1] by a soft limit above 0.8, and advances each
// voice. Resamples by linear
// interpolation. A mono clip feeds every channel; a mono output hears the
// average of a clip's channels; otherwise output channel c plays clip
// channel c modulo the clip's channel count.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outChannels);

}  // namespace engine
