/*
 * Runs the builder of the persistent sound and prompt services and checks what it leaves behind:
 * the object tree, the services' static instances and the engine log. A case that brings its own
 * JSON calls UseData before Build, because the data has to be in place when AddSoundAndPrompts
 * runs. Build then steps frames so the components start, and the checks read the services through
 * their Instance pointers.
 */
#include "scenes/sound_and_prompts_builder.h"

#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "state/in_app_review.h"
#include "state/in_app_update.h"
#include "state/internet_connectivity_checker.h"
#include "state/sound_manager.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace game::test {
namespace {

class SoundAndPromptsBuilderTest : public StateTest {
 protected:
  // The variable belongs to the whole process, so leaving it set would point later tests at a
  // folder the base class is about to remove. A value given from outside stays unless UseData
  // replaced it.
  void TearDown() override {
    if (assetsSet_) ::unsetenv("BUSGAME_ASSETS");
    StateTest::TearDown();
  }

  // Points the asset folder at the test's data folder with these files.
  void UseData(std::optional<std::string> sounds, std::optional<std::string> settings) {
    std::filesystem::create_directories(dir / "assets" / "data");
    // A nullopt leaves the file out altogether, which is not the same as an empty one: the
    // missing-file case depends on it.
    if (sounds) std::ofstream(dir / "assets" / "data" / "sounds.json") << *sounds;
    if (settings) std::ofstream(dir / "assets" / "data" / "settings.json") << *settings;
    ::setenv("BUSGAME_ASSETS", (dir / "assets").c_str(), 1);
    assetsSet_ = true;
  }

  engine::GameObject& Build() {
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    Frames(2);
    return *root;
  }

 private:
  bool assetsSet_ = false;
};

TEST_F(SoundAndPromptsBuilderTest, ObjectsAreNamedAfterTheirFieldsAndOperationsAndSurviveLoads) {
  // The scene is empty, so any service still found after the load must have come through on the
  // persistent root.
  engine->scenes.RegisterScene("Next", [](engine::Scene&) {});
  engine::GameObject& root = Build();
  for (const char* path :
       {"SoundManager/bgm", "SoundManager/sfx_Source", "SoundManager/UI_Source", "SoundManager/voice_Source",
        "SoundManager/bus_Source", "InternetConnectivityChecker", "InAppReview", "InAppUpdate",
        "PromptsCanvas/disconnectPanel/OpenWiFiSettings", "PromptsCanvas/reviewDialog/Window/OnSubmitClicked",
        "PromptsCanvas/reviewDialog/Window/OnLaterClicked", "PromptsCanvas/reviewDialog/Window/OnStarClicked 5"})
    EXPECT_NE(root.Find(path), nullptr) << path;
  engine->scenes.LoadScene("Next");
  Frames(2);
  // This one must stop the test on failure, since the lines below dereference the instance.
  ASSERT_NE(SoundManager::Instance, nullptr);
  EXPECT_NE(InternetConnectivityChecker::Instance, nullptr);
  EXPECT_NE(InAppReview::Instance, nullptr);
  EXPECT_NE(InAppUpdate::Instance, nullptr);
  EXPECT_EQ(SoundManager::Instance->bgm->outputAudioMixerGroup, SoundManager::Instance->Music);
  EXPECT_TRUE(SoundManager::Instance->bgm->loop);
  EXPECT_GE(SoundManager::Instance->musicClip.size(), 2u);
}

TEST_F(SoundAndPromptsBuilderTest, BadEntriesAreLoggedAndSkipped) {
  UseData(R"({
    "clips": [
      {"ClipName": "Blast", "clip": "sfx_blast", "length": 1.0},
      {"ClipName": "ButtonClick1", "clip": "../../etc/passwd", "length": 1.0},
      {"ClipName": "Wrong", "clip": "ui_click", "length": -2}
    ],
    "music": [{"clip": "menu", "length": 30}, "radio", {"clip": "radio_1", "length": 40}],
    "mixers": {"not": "a list"}
  })",
          R"({"storePageLink": "file:///etc/passwd", "packageIdentifier": "a b",
              "review": {"minimumAllowedStarsLimit": 9, "starCount": 3, "forceReview": "yes"},
              "connectivity": {"checkInterval": -1}})");
  Build();
  SoundManager& sound = *SoundManager::Instance;
  // A clip's position is its id, so a rejected entry keeps its slot with a null clip. Three
  // entries are given, yet the table has all 25 places.
  ASSERT_EQ(sound.sfxclips.size(), 25u) << "positions are kept";
  EXPECT_NE(sound.sfxclips[0].audioclip, nullptr);
  EXPECT_EQ(sound.sfxclips[1].audioclip, nullptr);
  EXPECT_EQ(sound.sfxclips[2].audioclip, nullptr);
  // The entry labelled "Wrong" with length -2 gets no clip, and the slot keeps the name that
  // belongs to position 2.
  EXPECT_EQ(sound.sfxclips[2].ClipName, "ButtonClick2");
  EXPECT_EQ(sound.sfxclips[24].audioclip, nullptr);
  // Music, unlike the clip table, closes up: the bare string "radio" is dropped and "radio_1"
  // moves from place 2 to 1.
  ASSERT_EQ(sound.musicClip.size(), 2u);
  EXPECT_EQ(sound.musicClip[1]->name(), "radio_1");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "built-in mixer layout"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "labelled \"Wrong\""));
  sound.PlaySfxbyID(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no audio clip"));
  sound.SetAudioMixers();
  // Starts away from the expected 0, so a read that wrote nothing would fail the check below.
  float dB = 1.f;
  EXPECT_TRUE(sound.carMixer->GetFloat("volume", dB));
  EXPECT_NEAR(dB, 0.f, 1e-4);

  InAppReview& review = *InAppReview::Instance;
  // The file link and the identifier with a space are both replaced by built-in values, while the
  // valid starCount of 3 is kept. A star limit of 9 would exceed those three stars and comes out
  // as 3.
  EXPECT_EQ(review.storePageLink, "https://play.google.com/store/apps/details?id=");
  EXPECT_EQ(review.packageIdentifier, "org.busgame.drive");
  EXPECT_EQ(review.ui.stars.size(), 3u);
  EXPECT_EQ(review.MinimumAllowedStarsLimit, 3);
  EXPECT_TRUE(review.ForceReview);
  EXPECT_FLOAT_EQ(InternetConnectivityChecker::Instance->checkInterval, 1.f);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "\"minimumAllowedStarsLimit\" must be"));
}

TEST_F(SoundAndPromptsBuilderTest, MissingFilesFallBackToBuiltInValues) {
  UseData(std::nullopt, std::nullopt);
  Build();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "data file missing"));
  SoundManager& sound = *SoundManager::Instance;
  // Without the file the table is empty rather than 25 null slots, so the two calls below must
  // cope with having nothing to index.
  EXPECT_EQ(sound.sfxclips.size(), 0u);
  sound.PlayUiClipByID(SoundManager::ButtonClick1);
  sound.PlayNextMusic();
  float dB = 1.f;
  EXPECT_TRUE(sound.MainMixer->GetFloat("music", dB));
  // The default music volume 0.7 gives 20 * log10(0.7) = -3.098 dB.
  EXPECT_NEAR(dB, -3.098f, 1e-3);
  EXPECT_EQ(InAppReview::Instance->productName, "Bus Driving Game");
}

}  // namespace
}  // namespace game::test
