#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup;

// A mixer: a tree of groups under "Master" and named parameters in decibels
// that the game sets (music and effect levels). A parameter may drive the
// volume of a group. Shared between the sources that output to its groups.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Below this the mixer is silent; -inf (20 log10 of a zero gain) is stored as it.
  static constexpr float kSilenceDb = -144.f;

  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& masterGroup() const { return groups_.front(); }

  // A new group under the parent (Master when null). An empty or taken name is
  // refused with an error and returns null.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Declares a parameter the game may set, optionally as the volume of a
  // group of this mixer. False for an empty or taken name or a foreign group.
  bool ExposeParameter(std::string name, float defaultDb = 0.f, std::shared_ptr<AudioMixerGroup> volumeOf = nullptr);
  // False, with a warning, for a parameter that was not exposed or a value
  // that is not a number.
  bool SetFloat(std::string_view name, float dB);
  bool GetFloat(std::string_view name, float& dB) const;
  // Back to the parameter's default.
  bool ClearFloat(std::string_view name);
  std::vector<std::string> ExposedParameterNames() const;

  // Linear gain of a group of this mixer, through its parents.
  float GroupGain(const AudioMixerGroup& group) const;

  explicit AudioMixer(std::string name);

 private:
  struct Parameter {
    float value = 0.f;
    float defaultValue = 0.f;
  };
  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

// Decibels to a linear gain and back; silence at or below kSilenceDb.
float DecibelsToGain(float dB);
float GainToDecibels(float gain);

}  // namespace engine
