/*
 * Opens the settings panel on a small scene and checks that its controls, the saved preferences
 * and the mixer levels stay in step. SetUp saves known volumes, builds the sound objects and the
 * panel, and keeps pointers to the manager of each. The tests then move sliders or press buttons
 * and read the result from PlayerPrefs, the audio sources or the mixers. Levels are in decibels,
 * 20 * log10(slider value).
 */
#include "state/setting_manager.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state/sound_manager.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class SettingManagerTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Saved before the objects exist, so that anything reading them at start-up finds these
    // values. The two volumes differ, which would expose sliders that had been swapped.
    PlayerPrefs::SetInt("IsVolumeSet", 1);
    PlayerPrefs::SetFloat("Music", 0.5f);
    PlayerPrefs::SetFloat("Sound", 0.25f);
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    panel = scenes::BuildSettingPanel(*canvas);
    Frames(1);
    // Read after a frame has run, so that the sound manager has had the chance to set its
    // instance.
    sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    settings = panel->GetComponent<SettingManager>();
    ASSERT_NE(settings, nullptr);
  }

  // Opens the panel as the menu's settings button does.
  void Open() {
    panel->SetActive(true);
    Frames(1);
  }

  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* o = panel->Find(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }

  float Level(const char* parameter) {
    float dB = 0.f;
    // The vehicle level "volume" is in a mixer of its own, and the other names are in the main
    // one. The string_view matters: comparing two char pointers with == would compare addresses,
    // not text.
    const auto& mixer = std::string_view(parameter) == "volume" ? sound->carMixer : sound->MainMixer;
    EXPECT_TRUE(mixer->GetFloat(parameter, dB)) << parameter;
    return dB;
  }

  engine::GameObject* panel = nullptr;
  SoundManager* sound = nullptr;
  SettingManager* settings = nullptr;
};

TEST_F(SettingManagerTest, OpeningShowsTheSavedVolumesAndPicksSteeringZero) {
  // A saved choice that opening is expected to overwrite: the panel goes back to type 0 each time.
  PlayerPrefs::SetInt("Steering", 2);
  Open();
  EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.5f);
  EXPECT_FLOAT_EQ(settings->sfxSlider->value(), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("Steering"), 0);
  ASSERT_EQ(settings->controltypes.size(), 3u);
  EXPECT_EQ(settings->SelectedControl, settings->controltypes[0].get());
  EXPECT_EQ(settings->controltypes[0]->color, glm::vec4(0.f, 1.f, 0.f, 1.f));
  // Showing the values neither restarts the music nor rewrites anything.
  EXPECT_FALSE(sound->bgm->isPlaying());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.5f);
}

TEST_F(SettingManagerTest, PickingASteeringTypeMovesTheHighlight) {
  Open();
  ButtonNamed("SelectSteeringType 2")->onClick.Invoke();
  EXPECT_EQ(PlayerPrefs::GetInt("Steering"), 2);
  EXPECT_EQ(settings->controltypes[0]->color, glm::vec4(1.f));
  EXPECT_EQ(settings->controltypes[2]->color, glm::vec4(0.f, 1.f, 0.f, 1.f));
  EXPECT_EQ(sound->UI_Source->clip()->name(), "ui_button_click_1");

  // Outside the three types, so the choice stays at 2 and a warning is logged.
  settings->SelectSteeringType(7);
  EXPECT_EQ(PlayerPrefs::GetInt("Steering"), 2);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no steering type 7"));

  // Closing and reopening must also take the highlight off type 2, not just reset the saved
  // number.
  panel->SetActive(false);
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("Steering"), 0);
  EXPECT_EQ(settings->controltypes[2]->color, glm::vec4(1.f));
}

TEST_F(SettingManagerTest, MusicSliderSetsTheLevelSavesAndStartsStoppedMusic) {
  Open();
  // Played and then stopped, so that the slider finds stopped music to start again.
  sound->PlayBgMusic(0);
  sound->StopBGMusic();
  settings->musicSlider->SetValue(0.1f);
  // 20 * log10(0.1) = -20.
  EXPECT_NEAR(Level("music"), -20.f, 1e-3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.1f);
  EXPECT_TRUE(sound->bgm->isPlaying());
}

TEST_F(SettingManagerTest, EffectsSliderSetsEveryEffectLevelAndSaves) {
  Open();
  settings->sfxSlider->SetValue(0.5f);
  // 20 * log10(0.5) is about -6.0206, and one slider drives all five levels across both mixers.
  for (const char* p : {"environment", "sfx", "train", "ui", "volume"}) EXPECT_NEAR(Level(p), -6.0206f, 1e-3) << p;
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sound"), 0.5f);
  // The slider never goes to 0, so the level stays a number.
  settings->sfxSlider->SetValue(0.f);
  // -80 dB is 20 * log10(0.0001), so asking for 0 ends at 0.0001. The logarithm of 0 itself would
  // be minus infinity.
  EXPECT_NEAR(Level("sfx"), -80.f, 1e-3);
}

TEST_F(SettingManagerTest, PauseAndResumeMoveOnlyTheVehicleLevel) {
  Open();
  settings->PauseClick();
  EXPECT_FLOAT_EQ(Level("volume"), -60.f);
  // The saved effects volume is 0.25, and 20 * log10(0.25) is about -12.041. Pausing leaves this
  // level alone, and resuming brings the vehicle level back to the same number.
  EXPECT_NEAR(Level("sfx"), -12.041f, 1e-3);
  settings->ResumeClick();
  EXPECT_NEAR(Level("volume"), -12.041f, 1e-3);
}

TEST_F(SettingManagerTest, SavePlaysInterfaceClipFour) {
  Open();
  ButtonNamed("SaveClick")->onClick.Invoke();
  // The clip names count from 0, so the fourth one ends in 3.
  EXPECT_EQ(sound->UI_Source->clip()->name(), "ui_button_click_3");
}

}  // namespace
}  // namespace game::test
