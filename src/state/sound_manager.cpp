/*
 * Plays table sounds and music tracks through their audio sources and turns the two saved volumes
 * into mixer levels. Table sounds are found by TableClip and tracks by MusicTrack; both log a bad
 * position and return null, and the play operation then leaves its source as it was. The radio
 * operations share currentBgMusic, which moves only once a track has been found. Levels go through
 * SetGroupLevel, so the mixer groups must be assigned before Start runs, or the saved volumes are
 * not applied.
 */
#include "state/sound_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_mixer_group.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {
// Indexed by Clip value, so a new clip goes at the same place here and in the enumeration, with
// kClipCount raised. Too few names still compile and leave empty ones at the end.
constexpr std::array<std::string_view, SoundManager::kClipCount> kClipNames = {
    "Blast",
    "ButtonClick1",
    "ButtonClick2",
    "BackButtonClick",
    "ButtonClick3",
    "StationAmbience",
    "ChestBoxOpen",
    "DearPassengers",
    "win",
    "lose",
    "doorhydrolic",
    "EngineStart",
    "UIQuick1",
    "EnjoyJourney",
    "PassengersWaiting",
    "twinkle",
    "WeArrived",
    "NiceJob",
    "PayFine",
    "takePhoto",
    "TankFull",
    "Loot",
    "ChnageGaer",
    "pressureBake",
    "madival",
};
}  // namespace

SoundManager* SoundManager::Instance = nullptr;

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

std::string_view SoundManager::ClipName(int clip) {
  if (clip < 0 || clip >= kClipCount) return {};
  return kClipNames[static_cast<std::size_t>(clip)];
}

// Both flags may be false together: clearing rain leaves snow as it was.
void SoundManager::SetRainyEnv(bool value) {
  israinyEnv_ = value;
  if (value) isSnowEnv_ = false;
}

void SoundManager::SetSnowEnv(bool value) {
  isSnowEnv_ = value;
  if (value) israinyEnv_ = false;
}

void SoundManager::Awake() {
  Instance = this;
  // The whole root goes along: a service object is usually a child of the
  // persistent services object.
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  engine::DontDestroyOnLoad(root);
}

void SoundManager::Start() {
  // The stored flag marks that the defaults were written; without it they would overwrite the
  // player's volumes at each start. 0.7 becomes about -3.1 dB and 1.0 becomes 0 dB.
  if (engine::PlayerPrefs::GetInt("IsVolumeSet") == 0) {
    engine::PlayerPrefs::SetFloat("Music", 0.7f);
    engine::PlayerPrefs::SetFloat("Sound", 1.0f);
    engine::PlayerPrefs::SetInt("IsVolumeSet", 1);
  }
  SetAudioMixers();
}

void SoundManager::OnDestroy() {
  // Awake takes over Instance unconditionally, so an older service destroyed after a newer one
  // awoke must not clear the newer one's pointer.
  if (Instance == this) Instance = nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::TableClip(int id, const char* operation) const {
  if (id < 0 || id >= static_cast<int>(sfxclips.size())) {
    engine::Log::Warning(std::string("SoundManager::") + operation + ": no sound at position " + std::to_string(id) +
                         " of the sound table (" + std::to_string(sfxclips.size()) + " entries)");
    return nullptr;
  }
  const auto& clip = sfxclips[static_cast<std::size_t>(id)].audioclip;
  if (!clip)
    engine::Log::Warning(std::string("SoundManager::") + operation + ": the sound table entry " + std::to_string(id) +
                         " has no audio clip");
  return clip;
}

std::shared_ptr<engine::AudioClip> SoundManager::MusicTrack(int index, const char* operation) const {
  if (index < 0 || index >= static_cast<int>(musicClip.size()) || !musicClip[static_cast<std::size_t>(index)]) {
    engine::Log::Warning(std::string("SoundManager::") + operation + ": no music track " + std::to_string(index) +
                         " (" + std::to_string(musicClip.size()) + " tracks)");
    return nullptr;
  }
  return musicClip[static_cast<std::size_t>(index)];
}

// The clip is checked before the source, so a bad id is reported even when the source is missing
// too. On either failure, whatever the source was playing is left alone.
void SoundManager::PlayFromTable(const engine::Ref<engine::AudioSource>& source, int id, const char* operation) {
  auto clip = TableClip(id, operation);
  if (!clip) return;
  if (!source) {
    engine::Log::Warning(std::string("SoundManager::") + operation + ": its audio source is missing");
    return;
  }
  source->SetClip(std::move(clip));
  source->Play();
}

void SoundManager::PlaySfxbyID(int id) { PlayFromTable(sfx_Source, id, "PlaySfxbyID"); }

void SoundManager::PlayUiClipByID(int id) { PlayFromTable(UI_Source, id, "PlayUiClipByID"); }

void SoundManager::PlayBusClipByID(int id) { PlayFromTable(bus_Source, id, "PlayBusClipByID"); }

void SoundManager::PlayVoicebyID(int id, float delay) {
  auto clip = TableClip(id, "PlayVoicebyID");
  if (!clip) return;
  if (!voice_Source) {
    engine::Log::Warning("SoundManager::PlayVoicebyID: its audio source is missing");
    return;
  }
  voice_Source->SetClip(std::move(clip));
  voice_Source->PlayDelayed(delay);
}

void SoundManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (sfx_Source) sfx_Source->PlayOneShot(clip, volume);
}

void SoundManager::PlayUIClip(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (UI_Source) UI_Source->PlayOneShot(clip, volume);
}

void SoundManager::PlayBgMusic(int index) {
  auto track = MusicTrack(index, "PlayBgMusic");
  if (!track || !bgm) return;
  bgm->SetClip(std::move(track));
  currentBgMusic = index;
  bgm->Play();
}

void SoundManager::StopBGMusic() {
  if (bgm) bgm->Stop();
}

// With four tracks, playing 1 moves to 2 and playing 3 wraps to 1. With a single track the next
// index is 1, which MusicTrack rejects, so the current music goes on. When nothing is playing, the
// radio starts at track 1 whatever currentBgMusic holds.
void SoundManager::PlayNextMusic() {
  if (!bgm) return;
  if (bgm->isPlaying()) {
    const int last = static_cast<int>(musicClip.size()) - 1;
    // Wraps to 1, not 0: the menu track is not a radio track.
    const int next = currentBgMusic >= last ? 1 : currentBgMusic + 1;
    auto track = MusicTrack(next, "PlayNextMusic");
    if (!track) return;
    currentBgMusic = next;
    bgm->SetClip(std::move(track));
    bgm->Play();
  } else {
    bgm->volume = 0.4f;
    PlayBgMusic(1);
  }
}

void SoundManager::PlayPreviousMusic() {
  if (!bgm) return;
  // With four tracks, 3 goes to 2, while 1 and 0 both go to 3. An empty list gives -1, which
  // MusicTrack rejects.
  const int previous = currentBgMusic > 1 ? currentBgMusic - 1 : static_cast<int>(musicClip.size()) - 1;
  auto track = MusicTrack(previous, "PlayPreviousMusic");
  if (!track) return;
  currentBgMusic = previous;
  // The pointer is copied, not moved, because the track's name is read below.
  bgm->SetClip(track);
  bgm->Play();
  bgMusicName = track->name();
}

void SoundManager::ShowMusicName(engine::Text* text) {
  auto track = MusicTrack(currentBgMusic, "ShowMusicName");
  if (!track) return;
  bgMusicName = track->name();
  if (text) text->text = bgMusicName;
}

void SoundManager::PlayPauseBGMusic(engine::Image* image, const std::string& pauseSprite,
                                    const std::string& playSprite) {
  if (!bgm) return;
  if (bgm->isPlaying()) {
    bgm->Stop();
    if (image) image->sprite = playSprite;
  } else {
    bgm->Play();
    if (image) image->sprite = pauseSprite;
  }
}

// UI and Music are left out, so interface clicks and music keep their levels during a pause. The
// saved volumes are not touched, which lets GameResumeSoundSetting restore the levels from them,
// including a change made while paused.
void SoundManager::GamePauseSoundSetting() {
  SetGroupLevel(environment, kEnvironmentParameter, kPausedLevel);
  SetGroupLevel(sfx, kSfxParameter, kPausedLevel);
  SetGroupLevel(bus, kBusParameter, kPausedLevel);
  SetGroupLevel(vehicle, kVehicleParameter, kPausedLevel);
}

void SoundManager::GameResumeSoundSetting() {
  const float dB = VolumeToDecibels(engine::PlayerPrefs::GetFloat("Sound"));
  SetGroupLevel(environment, kEnvironmentParameter, dB);
  SetGroupLevel(sfx, kSfxParameter, dB);
  SetGroupLevel(bus, kBusParameter, dB);
  SetGroupLevel(vehicle, kVehicleParameter, dB);
}

// Covers the groups that a pause silences as well, so calling it during a pause undoes
// GamePauseSoundSetting.
void SoundManager::SetAudioMixers() {
  SetEffectLevels(VolumeToDecibels(engine::PlayerPrefs::GetFloat("Sound")));
  SetGroupLevel(Music, kMusicParameter, VolumeToDecibels(engine::PlayerPrefs::GetFloat("Music")));
}

void SoundManager::SetEffectLevels(float dB) {
  SetGroupLevel(environment, kEnvironmentParameter, dB);
  SetGroupLevel(sfx, kSfxParameter, dB);
  SetGroupLevel(bus, kBusParameter, dB);
  SetGroupLevel(UI, kUiParameter, dB);
  SetGroupLevel(vehicle, kVehicleParameter, dB);
}

float SoundManager::VolumeToDecibels(float volume) {
  // Comes first because NaN fails the `<= 0` test and std::min would pass it on to the mixer.
  if (std::isnan(volume)) {
    engine::Log::Warning("SoundManager: a saved volume is not a number; playing that group silent");
    return engine::AudioMixer::kSilenceDb;
  }
  if (volume <= 0.f) return engine::AudioMixer::kSilenceDb;
  // 1 gives 0 dB, 0.5 about -6 dB and 10 gives 20 dB; 100 would give 40 and is held at 20.
  return std::min(20.f * std::log10(volume), kLoudestDb);
}

// The group serves just to find the mixer; the parameter name decides what changes, so callers
// must pair the two as the mixer layout does.
void SoundManager::SetGroupLevel(const std::shared_ptr<engine::AudioMixerGroup>& group, std::string_view parameter,
                                 float dB) {
  std::shared_ptr<engine::AudioMixer> mixer = group ? group->audioMixer() : nullptr;
  if (!mixer) {
    engine::Log::Warning("SoundManager: no mixer group for parameter '" + std::string(parameter) +
                         "'; its level was not set");
    return;
  }
  mixer->SetFloat(parameter, dB);
}

}  // namespace game
