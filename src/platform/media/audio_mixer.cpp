/*
 * Holds a tree of groups and a set of decibel parameters, and turns them into linear gain on
 * demand. Create makes the mixer together with its Master group, which AddGroup uses as the parent
 * when it has no other. ExposeParameter ties a parameter to a group by name; SetFloat then changes
 * only the stored level, and GroupGain works from it at the next call, so no gain is cached.
 */
#include "platform/media/audio_mixer.h"

#include "platform/core/log.h"
#include "platform/media/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToGain(float dB) {
  // 20 dB is a factor of ten in amplitude: -20 gives 0.1, 0 gives 1 and 20 gives 10. At the floor
  // the result is exactly 0, not the tiny value the power would yield.
  if (std::isnan(dB) || dB <= AudioMixer::kSilenceDb) return 0.f;
  return std::pow(10.f, dB / 20.f);
}

float GainToDecibels(float gain) {
  // The negated test also catches NaN, along with zero and negative gains, for which log10 has no
  // finite result.
  if (!(gain > 0.f)) return AudioMixer::kSilenceDb;
  return std::max(AudioMixer::kSilenceDb, 20.f * std::log10(gain));
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  auto mixer = std::make_shared<AudioMixer>(std::move(name));
  // Master is added here and not in the constructor because a group needs a weak pointer to its
  // mixer, which exists only once a shared_ptr owns it. It has to stay first: masterGroup()
  // returns the front of the list.
  mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(mixer, "Master", nullptr));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
  if (name.empty() || FindGroup(name)) {
    Log::Error("AudioMixer '" + name_ + "': group name '" + name + "' is empty or taken; give each group its own name");
    return nullptr;
  }
  if (parent && parent->audioMixer().get() != this) {
    Log::Error("AudioMixer '" + name_ + "': parent of group '" + name + "' belongs to another mixer; using Master");
    parent = nullptr;
  }
  if (!parent) parent = masterGroup();
  auto group = std::make_shared<AudioMixerGroup>(weak_from_this(), std::move(name), std::move(parent));
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, float defaultDb, std::shared_ptr<AudioMixerGroup> volumeOf) {
  if (name.empty() || parameters_.count(name)) {
    Log::Error("AudioMixer '" + name_ + "': parameter name '" + name + "' is empty or already exposed");
    return false;
  }
  if (volumeOf && volumeOf->audioMixer().get() != this) {
    Log::Error("AudioMixer '" + name_ + "': parameter '" + name + "' cannot drive a group of another mixer");
    return false;
  }
  // Minus infinity becomes the silence floor. Plus infinity and NaN become 0 dB, since NaN fails
  // the comparison.
  if (!std::isfinite(defaultDb)) defaultDb = defaultDb < 0.f ? kSilenceDb : 0.f;
  // Copied before the next line moves the name. A group follows one parameter, so exposing another
  // for it replaces the earlier link.
  if (volumeOf) volumeOf->volumeParameter_ = name;
  parameters_[std::move(name)] = Parameter{defaultDb, defaultDb};
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Log::Warning("AudioMixer '" + name_ + "': no exposed parameter '" + std::string(name) + "'; expose it first");
    return false;
  }
  if (std::isnan(dB) || (std::isinf(dB) && dB > 0.f)) {
    Log::Warning("AudioMixer '" + name_ + "': parameter '" + std::string(name) + "' refused a value that is not a level");
    return false;
  }
  // There is no upper cap, so a positive level makes a group louder than its input.
  it->second.value = std::max(kSilenceDb, dB);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  dB = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second.value = it->second.defaultValue;
  return true;
}

std::vector<std::string> AudioMixer::ExposedParameterNames() const {
  std::vector<std::string> out;
  for (const auto& [name, p] : parameters_) out.push_back(name);
  return out;
}

// Multiplying gains up the tree equals adding their decibels: a group at -20 under a Master at -6
// gives about 0.1 x 0.5 = 0.05. A group without a parameter leaves the product as it is.
float AudioMixer::GroupGain(const AudioMixerGroup& group) const {
  float gain = 1.f;
  for (const AudioMixerGroup* g = &group; g; g = g->parent().get()) {
    if (g->volumeParameter().empty()) continue;
    float dB = 0.f;
    if (GetFloat(g->volumeParameter(), dB)) gain *= DecibelsToGain(dB);
  }
  return gain;
}

}  // namespace engine

