#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A group of a mixer that sources output to. It knows its mixer (weakly: the
// mixer owns its groups) and the parameter that drives its volume, if any.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::string name, std::shared_ptr<AudioMixerGroup> parent);

  const std::string& name() const { return name_; }
  // Null once the mixer is gone.
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  const std::string& volumeParameter() const { return volumeParameter_; }
  // Linear gain of this group and its parents; 1 without a mixer.
  float gain() const;

 private:
  friend class AudioMixer;
  std::weak_ptr<AudioMixer> mixer_;
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::string volumeParameter_;
};

}  // namespace engine
