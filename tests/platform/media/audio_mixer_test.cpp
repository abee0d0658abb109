/*
 * Checks mixer levels from the named parameter down to the volume a source ends up with. Each
 * group has a parameter exposed for it; SetFloat stores decibels under that name, and the group
 * turns them into a linear gain. A source multiplies its own volume by the gains of its group and
 * the master group and by the listener's volume. Refused calls return false or null and leave the
 * earlier values in place.
 */
#include "platform/media/audio_mixer.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_mixer_group.h"
#include "platform/media/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using media_test::Logged;

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    e.log.echo = false;
    music = mixer->AddGroup("Music");
    sfx = mixer->AddGroup("sfx");
    // Parameter and group names are separate: the parameter is music, the group Music, and using
    // the group's name as a parameter is refused.
    mixer->ExposeParameter("music", 0.f, music);
    mixer->ExposeParameter("sfx", 0.f, sfx);
  }
  Engine e;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("MainMixer");
  std::shared_ptr<AudioMixerGroup> music, sfx;
};

TEST_F(AudioMixerTest, ExposedParametersKeepTheLevelsSet) {
  EXPECT_TRUE(mixer->SetFloat("music", 20.f * std::log10(0.7f)));
  EXPECT_TRUE(mixer->SetFloat("sfx", -138.1551f));  // the pause level, below hearing
  float dB = 1.f;
  ASSERT_TRUE(mixer->GetFloat("music", dB));
  EXPECT_NEAR(dB, -3.098f, 1e-3);
  ASSERT_TRUE(mixer->GetFloat("sfx", dB));
  EXPECT_FLOAT_EQ(dB, -138.1551f);
  // -138.1551 dB is a gain of about 1.2e-7.
  EXPECT_LT(sfx->gain(), 1e-6f);

  // Minus infinity is accepted as silence but stored as a finite level, while NaN and plus
  // infinity are refused.
  EXPECT_TRUE(mixer->SetFloat("sfx", -std::numeric_limits<float>::infinity()));  // 20 log10(0)
  ASSERT_TRUE(mixer->GetFloat("sfx", dB));
  EXPECT_FLOAT_EQ(dB, AudioMixer::kSilenceDb);
  EXPECT_TRUE(mixer->ClearFloat("sfx"));
  ASSERT_TRUE(mixer->GetFloat("sfx", dB));
  EXPECT_FLOAT_EQ(dB, 0.f);
}

TEST_F(AudioMixerTest, UnknownNamesAndNonLevelsAreRefused) {
  for (const char* name : {"", "Music", "volume", "music "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(mixer->SetFloat(name, -6.f));
    EXPECT_TRUE(Logged(e, "expose it first"));
    float dB = 42.f;
    EXPECT_FALSE(mixer->GetFloat(name, dB));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(dB, 42.f);
  }
  EXPECT_FALSE(mixer->SetFloat("music", std::nanf("")));
  EXPECT_FALSE(mixer->SetFloat("music", std::numeric_limits<float>::infinity()));
  float dB = 1.f;
  ASSERT_TRUE(mixer->GetFloat("music", dB));
  EXPECT_FLOAT_EQ(dB, 0.f);

  EXPECT_FALSE(mixer->ExposeParameter("music"));
  EXPECT_EQ(mixer->AddGroup("Music"), nullptr);
  EXPECT_EQ(mixer->AddGroup(""), nullptr);
}

TEST_F(AudioMixerTest, GroupsKnowTheirMixerAndGiveASourceItsLevel) {
  EXPECT_EQ(music->audioMixer(), mixer);
  EXPECT_EQ(music->name(), "Music");
  EXPECT_EQ(music->parent(), mixer->masterGroup());
  EXPECT_EQ(mixer->FindGroup("sfx"), sfx);
  mixer->ExposeParameter("master", 0.f, mixer->masterGroup());

  auto* bgm = GameObject::Create("bgm")->AddComponent<AudioSource>();
  bgm->outputAudioMixerGroup = music;
  bgm->volume = 0.8f;
  mixer->SetFloat("music", GainToDecibels(0.5f));
  mixer->SetFloat("master", GainToDecibels(0.5f));
  AudioListener::SetVolume(0.5f);
  // 0.8 is the source's own volume, 0.25 is music times master at 0.5 each, and the last 0.5 is
  // the listener, which makes 0.1.
  EXPECT_NEAR(bgm->EffectiveVolume(), 0.8f * 0.25f * 0.5f, 1e-5);
  bgm->mute = true;
  EXPECT_FLOAT_EQ(bgm->EffectiveVolume(), 0.f);

  std::shared_ptr<AudioMixerGroup> orphan = sfx;
  music.reset();
  sfx.reset();
  // The groups do not keep their mixer alive. One that outlives it reports no mixer and falls back
  // to a gain of 1.
  mixer.reset();
  EXPECT_EQ(orphan->audioMixer(), nullptr);
  EXPECT_FLOAT_EQ(orphan->gain(), 1.f);
}

}  // namespace
}  // namespace engine
