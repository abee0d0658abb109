#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

struct SfxClip;

// The one audio service: music, effects, interface clicks, voice lines and
// bus sounds, each through its own source, and the mixer levels that follow
// the two saved volumes ("Music", "Sound"). It survives scene loads and also
// carries the weather flags from the weather screen into the level.
class SoundManager : public engine::Component {
 public:
  // Positions in the sound table (`sfxclips`), passed to every play operation.
  enum Clip {
    Blast = 0,
    ButtonClick1 = 1,
    ButtonClick2 = 2,
    BackButtonClick = 3,
    ButtonClick3 = 4,
    StationAmbience = 5,
    ChestBoxOpen = 6,
    DearPassengers = 7,
    win = 8,
    lose = 9,
    doorhydrolic = 10,
    EngineStart = 11,
    UIQuick1 = 12,
    EnjoyJourney = 13,
    PassengersWaiting = 14,
    twinkle = 15,
    WeArrived = 16,
    NiceJob = 17,
    PayFine = 18,
    takePhoto = 19,
    TankFull = 20,
    Loot = 21,
    ChnageGaer = 22,
    pressureBake = 23,
    madival = 24,
  };
  static constexpr int kClipCount = 25;
  // The value's name ("ButtonClick1"), or empty for a value outside the enumeration.
  static std::string_view ClipName(int clip);

  // Exposed mixer parameters the operations set.
  static constexpr const char* kEnvironmentParameter = "environment";
  static constexpr const char* kSfxParameter = "sfx";
  static constexpr const char* kBusParameter = "train";
  static constexpr const char* kUiParameter = "ui";
  static constexpr const char* kVehicleParameter = "volume";
  static constexpr const char* kMusicParameter = "music";
  // The level of the paused effect groups, far below what can be heard.
  static constexpr float kPausedLevel = -138.1551f;

  SoundManager();
  ~SoundManager() override;
  const char* KindName() const override { return "SoundManager"; }

  static SoundManager* Instance;

  std::shared_ptr<engine::AudioMixer> MainMixer;
  std::shared_ptr<engine::AudioMixer> carMixer;
  std::shared_ptr<engine::AudioMixerGroup> vehicle;
  std::shared_ptr<engine::AudioMixerGroup> environment;
  std::shared_ptr<engine::AudioMixerGroup> master;
  std::shared_ptr<engine::AudioMixerGroup> sfx;
  std::shared_ptr<engine::AudioMixerGroup> bus;
  std::shared_ptr<engine::AudioMixerGroup> UI;
  std::shared_ptr<engine::AudioMixerGroup> Music;

  engine::Ref<engine::AudioSource> bgm;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClip;
  int currentBgMusic = 0;
  std::string bgMusicName;

  engine::Ref<engine::AudioSource> sfx_Source;
  engine::Ref<engine::AudioSource> UI_Source;
  engine::Ref<engine::AudioSource> voice_Source;
  engine::Ref<engine::AudioSource> bus_Source;

  std::vector<SfxClip> sfxclips;

  // Weather flags for the next level; setting one to true clears the other.
  bool israinyEnv() const { return israinyEnv_; }
  bool isSnowEnv() const { return isSnowEnv_; }
  void SetRainyEnv(bool value);
  void SetSnowEnv(bool value);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlaySfxbyID(int id);
  void PlayUiClipByID(int id);
  void PlayBusClipByID(int id);
  void PlayVoicebyID(int id, float delay);
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  void PlayUIClip(const std::shared_ptr<engine::AudioClip>& clip, float volume);

  void PlayBgMusic(int index);
  void StopBGMusic();
  void PlayNextMusic();
  void PlayPreviousMusic();
  void ShowMusicName(engine::Text* text);
  void PlayPauseBGMusic(engine::Image* image, const std::string& pauseSprite, const std::string& playSprite);

  void GamePauseSoundSetting();
  void GameResumeSoundSetting();
  void SetAudioMixers();

  // A saved linear volume as a mixer level: 20 log10(v), so a gain above 1
  // is a boost, up to the mixer's top of kLoudestDb. Zero, negative or
  // unreadable volumes are silence.
  static float VolumeToDecibels(float volume);
  static constexpr float kLoudestDb = 20.f;
  // Sets an exposed parameter on the mixer that owns the group; a missing
  // group or mixer is logged and skipped.
  static void SetGroupLevel(const std::shared_ptr<engine::AudioMixerGroup>& group, std::string_view parameter,
                            float dB);

 private:
  // The clip at a position of the sound table, or null (logged) when there is none.
  std::shared_ptr<engine::AudioClip> TableClip(int id, const char* operation) const;
  std::shared_ptr<engine::AudioClip> MusicTrack(int index, const char* operation) const;
  void PlayFromTable(const engine::Ref<engine::AudioSource>& source, int id, const char* operation);
  void SetEffectLevels(float dB);

  bool israinyEnv_ = false;
  bool isSnowEnv_ = false;
};

// One entry of the sound table. Lookups use the entry's position in
// `sfxclips`, not its `Clip` or `id`, so the table is kept in `Clip` order.
struct SfxClip {
  std::string ClipName;
  SoundManager::Clip Clip = SoundManager::Blast;
  int id = 0;
  std::shared_ptr<engine::AudioClip> audioclip;
};

}  // namespace game
