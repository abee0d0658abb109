#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

// Sets the volume of two lists of audio sources, background and effects,
// from two saved floats when it is created.
class Control_Sound : public engine::Component {
 public:
  static constexpr const char* Background_Pref = "Background_Pref";
  static constexpr const char* Sound_Effect_Pref = "Sound_Effect_Pref";
  // What a volume reads as while its key was never saved: nothing in the
  // game writes these keys, so the sources it governs stay silent until one does.
  static constexpr float kUnsavedVolume = 0.f;

  const char* KindName() const override { return "Control_Sound"; }

  float Background_float = 0.f;
  float Sound_Effect_float = 0.f;
  std::vector<engine::Ref<engine::AudioSource>> BAckground_Audio;
  std::vector<engine::Ref<engine::AudioSource>> Sound_Effect_Audio;

  void Awake() override;
  void Continue_Sound();
};

}  // namespace game
