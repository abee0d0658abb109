/*
 * Drives the sound service on real audio sources and mixers and checks what can be observed: mixer
 * levels in decibels, the clip on each source, saved preferences and logged warnings. Most tests
 * use either the full game setup or a bare radio with numbered tracks. Saved volumes are read at
 * start-up, so preferences have to be written before the service is built. The game setup steps
 * its own first frame, while the radio leaves that to the caller.
 */
#include "state/sound_manager.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class SoundManagerTest : public StateTest {
 protected:
  // The game's sound service, built from its data files, started.
  SoundManager& BuildGameSound() {
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    // One frame lets start-up run, so the volumes have reached the mixers before a test reads
    // them.
    Frames(1);
    // EXPECT is used because gtest's ASSERT macros cannot appear in a function that returns a
    // value.
    EXPECT_NE(SoundManager::Instance, nullptr);
    return *SoundManager::Instance;
  }

  // A bare service with only a music source and the given number of tracks.
  SoundManager& BuildRadio(int tracks) {
    auto* object = engine::GameObject::Create("Radio");
    auto* sound = object->AddComponent<SoundManager>();
    auto* bgm = engine::GameObject::Create("bgm", object)->AddComponent<engine::AudioSource>();
    // Keeps the source silent until a test calls for music, so isPlaying reflects the service's
    // own calls.
    bgm->playOnAwake = false;
    bgm->loop = true;
    sound->bgm = bgm;
    // Names carry the index, so "track2" on the source means position 2 was chosen.
    for (int i = 0; i < tracks; ++i)
      sound->musicClip.push_back(engine::AudioClip::Create("track" + std::to_string(i), 60.f));
    return *sound;
  }

  // The vehicle parameter lives on the car mixer and the others on the main one. The result starts
  // as NaN, so a parameter that cannot be read also fails the caller's comparison.
  static float Level(const SoundManager& sound, const char* parameter) {
    float dB = std::numeric_limits<float>::quiet_NaN();
    const auto& mixer =
        std::string_view(parameter) == SoundManager::kVehicleParameter ? sound.carMixer : sound.MainMixer;
    EXPECT_TRUE(mixer && mixer->GetFloat(parameter, dB)) << parameter;
    return dB;
  }

  // "-" stands for no source, a stopped source or one without a clip, so silence can be compared
  // like a clip name.
  static std::string Playing(const engine::Ref<engine::AudioSource>& source) {
    return source && source->isPlaying() && source->clip() ? source->clip()->name() : std::string("-");
  }
};

TEST(SoundVolumeMapping, SavedGainToDecibels) {
  struct Case {
    float volume;
    float dB;
  };
  // Gain converts as 20 * log10(volume): 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero, negative
  // and NaN have no usable logarithm and map to silence, while very large values stop at the top
  // level.
  const Case cases[] = {
      {1.f, 0.f},
      {0.7f, -3.0980f},
      {0.5f, -6.0206f},
      {0.1f, -20.f},
      {0.0001f, -80.f},
      {2.f, 6.0206f},  // above 1 is a boost
      {10.f, 20.f},
      {1e6f, SoundManager::kLoudestDb},  // no further than the mixer's top
      {std::numeric_limits<float>::infinity(), SoundManager::kLoudestDb},
      {0.f, engine::AudioMixer::kSilenceDb},
      {-0.5f, engine::AudioMixer::kSilenceDb},
      {std::numeric_limits<float>::quiet_NaN(), engine::AudioMixer::kSilenceDb},
  };
  for (const Case& c : cases) EXPECT_NEAR(SoundManager::VolumeToDecibels(c.volume), c.dB, 1e-3) << c.volume;
}

TEST_F(SoundManagerTest, FirstStartWritesTheVolumeDefaultsThenSetsTheMixers) {
  // The data folder is fresh, so no saved volume exists and the defaults must be written by
  // start-up itself.
  SoundManager& sound = BuildGameSound();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.7f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sound"), 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt("IsVolumeSet"), 1);
  EXPECT_NEAR(Level(sound, "music"), -3.098f, 1e-3);
  for (const char* p : {"environment", "sfx", "train", "ui", "volume"}) EXPECT_NEAR(Level(sound, p), 0.f, 1e-4) << p;
}

TEST_F(SoundManagerTest, SavedVolumesAreKeptOnALaterStart) {
  // This flag marks the volumes as already set. With it, start-up keeps the saved numbers instead
  // of writing 0.7 and 1.
  PlayerPrefs::SetInt("IsVolumeSet", 1);
  PlayerPrefs::SetFloat("Music", 0.25f);
  PlayerPrefs::SetFloat("Sound", 0.5f);
  SoundManager& sound = BuildGameSound();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.25f);
  // 20 * log10(0.25) is -12.041 dB.
  EXPECT_NEAR(Level(sound, "music"), -12.041f, 1e-3);
  EXPECT_NEAR(Level(sound, "sfx"), -6.0206f, 1e-3);
}

TEST_F(SoundManagerTest, PauseSilencesTheEffectGroupsButNotInterfaceOrMusic) {
  PlayerPrefs::SetInt("IsVolumeSet", 1);
  PlayerPrefs::SetFloat("Music", 0.7f);
  PlayerPrefs::SetFloat("Sound", 0.5f);
  SoundManager& sound = BuildGameSound();

  sound.GamePauseSoundSetting();
  for (const char* p : {"environment", "sfx", "train", "volume"}) EXPECT_FLOAT_EQ(Level(sound, p), -138.1551f) << p;
  EXPECT_NEAR(Level(sound, "ui"), -6.0206f, 1e-3);
  EXPECT_NEAR(Level(sound, "music"), -3.098f, 1e-3);

  sound.GameResumeSoundSetting();
  // Resume brings back the level of the saved 0.5, not full volume.
  for (const char* p : {"environment", "sfx", "train", "volume"}) EXPECT_NEAR(Level(sound, p), -6.0206f, 1e-3) << p;
}

TEST_F(SoundManagerTest, IdOperationsPlayTheTableEntryOnTheirOwnSource) {
  SoundManager& sound = BuildGameSound();
  sound.PlaySfxbyID(SoundManager::ButtonClick1);
  sound.PlayUiClipByID(SoundManager::ButtonClick3);
  sound.PlayBusClipByID(SoundManager::doorhydrolic);
  // The second argument is a delay in seconds. No frame is stepped afterwards, so all 0.4 s
  // remain, and the source already counts as playing while it waits.
  sound.PlayVoicebyID(SoundManager::EnjoyJourney, 0.4f);
  EXPECT_EQ(Playing(sound.sfx_Source), "ui_button_click_1");
  EXPECT_EQ(Playing(sound.UI_Source), "ui_button_click_3");
  EXPECT_EQ(Playing(sound.bus_Source), "sfx_door_hydraulic");
  EXPECT_EQ(Playing(sound.voice_Source), "voice_enjoy_journey");
  EXPECT_NEAR(sound.voice_Source->delayRemaining(), 0.4f, 1e-6);
  // Asserted first because the next lines index position 24, the last of 25 entries. Ids are
  // positions in this table, so its order has to match the enum.
  ASSERT_EQ(sound.sfxclips.size(), 25u);
  EXPECT_EQ(sound.sfxclips[24].ClipName, "madival");
  EXPECT_EQ(sound.sfxclips[24].Clip, SoundManager::madival);
}

TEST_F(SoundManagerTest, AnIdOutsideTheTableIsLoggedAndPlaysNothing) {
  SoundManager& sound = BuildGameSound();
  // One below the first position, one past the last valid 24, and one far outside.
  for (int id : {-1, 25, 1000}) {
    sound.PlaySfxbyID(id);
    sound.PlayUiClipByID(id);
    sound.PlayBusClipByID(id);
    sound.PlayVoicebyID(id, 1.f);
    sound.PlayBgMusic(id);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no sound at position 1000"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no music track -1"));
  for (const auto* source : {&sound.sfx_Source, &sound.UI_Source, &sound.bus_Source, &sound.voice_Source, &sound.bgm})
    EXPECT_EQ(Playing(*source), "-");
  EXPECT_EQ(sound.currentBgMusic, 0);
}

// Track 0 is the menu's, so with three tracks next goes 1, 2, then back to 1, and previous from 1
// wraps to 2.
TEST_F(SoundManagerTest, RadioSkipsTheMenuTrackBothWays) {
  SoundManager& sound = BuildRadio(3);
  Frames(1);
  sound.PlayNextMusic();  // music stopped: the first radio track, quieter
  EXPECT_EQ(sound.currentBgMusic, 1);
  EXPECT_FLOAT_EQ(sound.bgm->volume, 0.4f);
  sound.PlayNextMusic();
  EXPECT_EQ(Playing(sound.bgm), "track2");
  sound.PlayNextMusic();
  EXPECT_EQ(Playing(sound.bgm), "track1");
  sound.PlayPreviousMusic();
  EXPECT_EQ(Playing(sound.bgm), "track2");
  EXPECT_EQ(sound.bgMusicName, "track2");

  engine::Text* label = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
  // Asking for track 0 directly still works; only next and previous step over it.
  sound.PlayBgMusic(0);
  sound.ShowMusicName(label);
  EXPECT_EQ(label->text, "track0");
}

TEST_F(SoundManagerTest, RadioWithTooFewTracksStaysQuiet) {
  SoundManager& one = BuildRadio(1);
  Frames(1);
  one.PlayBgMusic(0);
  // With one track, next looks for position 1, which does not exist, so the warning is logged and
  // the current index stays 0.
  one.PlayNextMusic();
  EXPECT_EQ(one.currentBgMusic, 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no music track 1"));

  SoundManager& none = BuildRadio(0);
  Frames(1);
  none.PlayPreviousMusic();
  none.PlayNextMusic();
  // With no tracks at all, a null label must be tolerated too.
  none.ShowMusicName(nullptr);
  EXPECT_FALSE(none.bgm->isPlaying());
}

TEST_F(SoundManagerTest, PlayPauseSwapsTheButtonSprite) {
  SoundManager& sound = BuildRadio(2);
  Frames(1);
  sound.PlayBgMusic(0);
  // Leaves the clip loaded but stopped, so the first press below has to start it.
  sound.StopBGMusic();
  engine::Image* image = engine::GameObject::Create("Radio button")->AddComponent<engine::Image>();
  sound.PlayPauseBGMusic(image, "pause", "play");
  EXPECT_TRUE(sound.bgm->isPlaying());
  // The sprite shows what the next press will do: "pause" while music plays, "play" once it has
  // stopped.
  EXPECT_EQ(image->sprite, "pause");
  sound.PlayPauseBGMusic(image, "pause", "play");
  EXPECT_FALSE(sound.bgm->isPlaying());
  EXPECT_EQ(image->sprite, "play");
}

TEST_F(SoundManagerTest, WeatherFlagsExcludeEachOther) {
  SoundManager& sound = BuildRadio(0);
  sound.SetRainyEnv(true);
  sound.SetSnowEnv(true);
  EXPECT_FALSE(sound.israinyEnv());
  EXPECT_TRUE(sound.isSnowEnv());
  sound.SetRainyEnv(true);
  EXPECT_TRUE(sound.israinyEnv());
  EXPECT_FALSE(sound.isSnowEnv());
  // Turning rain off does not bring back the snow that it replaced.
  sound.SetRainyEnv(false);
  EXPECT_FALSE(sound.israinyEnv() || sound.isSnowEnv());
}

TEST_F(SoundManagerTest, SurvivesASceneLoadAndALaterInstanceTakesOver) {
  engine->scenes.RegisterScene("Next", [](engine::Scene&) {});
  SoundManager& first = BuildGameSound();
  engine->scenes.LoadScene("Next");
  // Steps frames so the requested load is carried out before the instance is checked.
  Frames(2);
  EXPECT_EQ(SoundManager::Instance, &first);
  SoundManager& later = BuildRadio(0);
  Frames(1);
  // The newest service becomes the instance even though the first one outlived the scene change.
  EXPECT_EQ(SoundManager::Instance, &later);
}

}  // namespace
}  // namespace game::test
