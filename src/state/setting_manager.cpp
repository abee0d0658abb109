/*
 * Carries each slider's value to the mixer and to the saved preferences. The preferences hold the
 * slider value itself, and conversion to decibels happens only on the way to the mixer. Without a
 * SoundManager the mixer steps are skipped, yet the values are still saved.
 */
#include "state/setting_manager.h"

#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "state/sound_manager.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

namespace {
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kGreen{0.f, 1.f, 0.f, 1.f};
}  // namespace

void SettingManager::OnEnable() {
  // Goes through the full selection, so opening the panel also saves "Steering" as 0 and plays the
  // click sound.
  SelectSteeringType(0);
  // Shown without notifying: opening the panel only displays the saved
  // volumes, it neither rewrites them nor starts the music.
  if (musicSlider) musicSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("Music"));
  if (sfxSlider) sfxSlider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat("Sound"));
}

void SettingManager::SelectSteeringType(int index) {
  // With three types, 0 to 2 are valid. An empty list refuses every index, including the 0 from
  // OnEnable.
  if (index < 0 || index >= static_cast<int>(controltypes.size())) {
    engine::Log::Warning("SettingManager::SelectSteeringType: no steering type " + std::to_string(index) + " (" +
                         std::to_string(controltypes.size()) + " types)");
    return;
  }
  if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(SoundManager::ButtonClick1);
  // The old choice turns white before the new one turns green; in the other order, picking the
  // same type twice would leave it white.
  if (SelectedControl) SelectedControl->color = kWhite;
  engine::PlayerPrefs::SetInt("Steering", index);
  SelectedControl = controltypes[static_cast<std::size_t>(index)];
  if (SelectedControl) SelectedControl->color = kGreen;
}

void SettingManager::OnMusicChange() {
  if (!musicSlider) return;
  const float value = musicSlider->value();
  if (SoundManager* sound = SoundManager::Instance) {
    SoundManager::SetGroupLevel(sound->Music, SoundManager::kMusicParameter, SoundManager::VolumeToDecibels(value));
    // Started after the level is set, so the music begins at the new volume, and only when silent,
    // so dragging the slider does not restart it.
    if (sound->bgm && !sound->bgm->isPlaying()) sound->bgm->Play();
  }
  engine::PlayerPrefs::SetFloat("Music", value);
}

void SettingManager::OnSfxChange() {
  if (!sfxSlider) return;
  const float value = sfxSlider->value();
  if (SoundManager* sound = SoundManager::Instance) {
    // One slider value drives five groups, all at the same level.
    const float dB = SoundManager::VolumeToDecibels(value);
    SoundManager::SetGroupLevel(sound->environment, SoundManager::kEnvironmentParameter, dB);
    SoundManager::SetGroupLevel(sound->sfx, SoundManager::kSfxParameter, dB);
    SoundManager::SetGroupLevel(sound->bus, SoundManager::kBusParameter, dB);
    SoundManager::SetGroupLevel(sound->UI, SoundManager::kUiParameter, dB);
    SoundManager::SetGroupLevel(sound->vehicle, SoundManager::kVehicleParameter, dB);
  }
  engine::PlayerPrefs::SetFloat("Sound", value);
}

// Changes only the mixer level. "Sound" stays as saved, which lets ResumeClick work out the level
// again, including a change made during the pause.
void SettingManager::PauseClick() {
  if (SoundManager* sound = SoundManager::Instance)
    SoundManager::SetGroupLevel(sound->vehicle, SoundManager::kVehicleParameter, -60.f);
}

void SettingManager::ResumeClick() {
  if (SoundManager* sound = SoundManager::Instance)
    SoundManager::SetGroupLevel(sound->vehicle, SoundManager::kVehicleParameter,
                                SoundManager::VolumeToDecibels(engine::PlayerPrefs::GetFloat("Sound")));
}

void SettingManager::SaveClick() {
  if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(SoundManager::ButtonClick3);
}

}  // namespace game
