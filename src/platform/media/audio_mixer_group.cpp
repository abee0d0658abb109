/*
 * Stores a group's place in the mixer tree and asks the mixer for its gain, since the parameter
 * levels live there.
 */
#include "platform/media/audio_mixer_group.h"

#include "platform/media/audio_mixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::string name,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : mixer_(std::move(mixer)), name_(std::move(name)), parent_(std::move(parent)) {}

float AudioMixerGroup::gain() const {
  // The local shared_ptr keeps the mixer alive until the call returns.
  const std::shared_ptr<AudioMixer> mixer = audioMixer();
  return mixer ? mixer->GroupGain(*this) : 1.f;
}

}  // namespace engine
