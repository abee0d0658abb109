#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound, shared by every source that plays it. Its length decides how long
// a source plays; the samples are optional (headless runs need none, the
// window's audio backend plays them when present). Immutable once made.
class AudioClip {
 public:
  // A clip known only by its length. A negative or non-finite length is
  // logged and read as 0.
  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
  // A clip from interleaved samples in [-1, 1]; its length follows from them.
  static std::shared_ptr<AudioClip> CreateFromSamples(std::string name, std::vector<float> samples, int channels,
                                                      int frequency);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  bool hasSamples() const { return !samples_.empty(); }
  const std::vector<float>& samples() const { return samples_; }

  AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int channels, int frequency);

 private:
  std::string name_;
  float length_ = 0.f;
  std::vector<float> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
