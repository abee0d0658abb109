/*
 * Checks that the saved volumes reach the audio sources as soon as the component is built. Each
 * test writes the preferences first, then calls Build, because no frame is run in between and the
 * volumes are expected straight after it.
 */
#include "state/control_sound.h"

#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

class ControlSoundTest : public StateTest {
 protected:
  Control_Sound* Build() {
    // The batch stays open for the whole method, so the source lists filled in after AddComponent
    // are in place when the volumes are applied.
    engine::BuildBatch batch;
    auto* object = engine::GameObject::Create("Ambience");
    background = engine::GameObject::Create("Wind", object)->AddComponent<engine::AudioSource>();
    effect = engine::GameObject::Create("Horn", object)->AddComponent<engine::AudioSource>();
    auto* control = object->AddComponent<Control_Sound>();
    // The null second slot makes each test also cover a list entry with no source.
    control->BAckground_Audio = {background, nullptr};
    control->Sound_Effect_Audio = {effect};
    return control;
  }
  engine::AudioSource* background = nullptr;
  engine::AudioSource* effect = nullptr;
};

TEST_F(ControlSoundTest, SavedVolumesAreAppliedWhenCreated) {
  engine::PlayerPrefs::SetFloat(Control_Sound::Background_Pref, 0.3f);
  engine::PlayerPrefs::SetFloat(Control_Sound::Sound_Effect_Pref, 0.6f);
  Control_Sound* control = Build();
  EXPECT_FLOAT_EQ(control->Background_float, 0.3f);
  EXPECT_FLOAT_EQ(background->volume, 0.3f);
  EXPECT_FLOAT_EQ(effect->volume, 0.6f);
}

// Nothing in the game writes the two keys: an absent one reads as 0.0, and so
// does one that is not a number; one above 1 is kept to full volume.
TEST_F(ControlSoundTest, AbsentOrBadVolumesSilenceTheSources) {
  Build();
  EXPECT_FLOAT_EQ(background->volume, 0.f);
  EXPECT_FLOAT_EQ(effect->volume, 0.f);

  engine::PlayerPrefs::SetFloat(Control_Sound::Background_Pref, std::nanf(""));
  engine::PlayerPrefs::SetFloat(Control_Sound::Sound_Effect_Pref, 3.f);
  // This second Build points background and effect at new sources, so the checks below read those
  // and not the silent pair from above. Not-a-number becomes 0 and 3 is cut to 1.
  Control_Sound* control = Build();
  EXPECT_FLOAT_EQ(control->Background_float, 0.f);
  EXPECT_FLOAT_EQ(background->volume, 0.f);
  EXPECT_FLOAT_EQ(effect->volume, 1.f);
}

}  // namespace
}  // namespace game::test
