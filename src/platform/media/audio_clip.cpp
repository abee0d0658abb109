/*
 * Builds clips either from a length alone or from samples, whose length is then computed, and
 * replaces unusable arguments with a warning instead of failing.
 */
#include "platform/media/audio_clip.h"

#include "platform/core/log.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), length_(lengthSeconds), samples_(std::move(samples)), channels_(channels),
      frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.f) {
    Log::Warning("AudioClip '" + name + "': length must be a number of seconds >= 0; using 0");
    lengthSeconds = 0.f;
  }
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds, std::vector<float>{}, 1, 44100);
}

std::shared_ptr<AudioClip> AudioClip::CreateFromSamples(std::string name, std::vector<float> samples, int channels,
                                                        int frequency) {
  // Has to come before the division below, which zero channels would break.
  if (channels < 1 || frequency < 1) {
    Log::Warning("AudioClip '" + name + "': channels and frequency must be >= 1; using mono 44100 Hz");
    channels = 1;
    frequency = 44100;
  }
  // The integer division leaves an incomplete last frame out of the length: 88201 stereo samples
  // count as 44100 frames, which is 1 s at 44100 Hz.
  const double frames = static_cast<double>(samples.size() / static_cast<std::size_t>(channels));
  const float length = static_cast<float>(frames / frequency);
  return std::make_shared<AudioClip>(std::move(name), length, std::move(samples), channels, frequency);
}

}  // namespace engine
