/*
 * Checks the state a level is in just after it starts: the chosen run, the bus, the cameras, the
 * intro, the fade and the weather. A test writes its saved settings, calls BuildLevel, adjusts
 * scene fields if needed and then steps one frame, in which the start code reads them; changes
 * meant for the start must therefore come before that frame. Tests that need several starts call
 * TearDown and SetUp themselves, which gives each round a new engine and directory.
 */
#include "level_test_fixture.h"

#include "platform/services/player_prefs.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::PlayerPrefs;

class LevelStartTest : public LevelTest {};

// The scene's values differ from the saved ones in the rows that use saved data, so the played
// values show which source won.
struct StartCase {
  const char* name;
  bool testing;
  int sceneMode, sceneLevel;  // the scene's own values
  int savedMode, savedLevel, savedVehicle;
  int playedMode, playedLevel;
  const char* event;
  bool musicStops;
};

TEST_F(LevelStartTest, ReadsTheRunPaintsTheBusAndStartsTheChosenLevel) {
  // Mode 0 is City and 1 is OffRoad. The music stops in the City rows and plays on in the OffRoad
  // ones.
  const StartCase cases[] = {
      {"saved City level", false, 1, 0, 0, 1, 2, 0, 1, "Start_CityLevel_11", true},
      {"saved OffRoad level", false, 0, 0, 1, 2, 1, 1, 2, "Start_OffRoadLevel_21", false},
      {"City level 0", false, 1, 2, 0, 0, 0, 0, 0, "Start_CityLevel_01", true},
      {"testing keeps the scene's run", true, 1, 2, 0, 1, 2, 1, 2, "Start_OffRoadLevel_21", false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once, so that engine is put away before the round builds
    // its own; the last round is cleaned up by GoogleTest.
    TearDown();
    SetUp();
    PlayerPrefs::SetInt("SelectedMode", c.savedMode);
    PlayerPrefs::SetInt("SelectedLevel", c.savedLevel);
    PlayerPrefs::SetInt("SelectedVehicle", c.savedVehicle);
    PlayerPrefs::SetInt("TryVehicle" + std::to_string(c.savedVehicle), 1);
    // No row selects vehicle 9, so its flag must survive while the selected vehicle's flag drops
    // to 0.
    PlayerPrefs::SetInt("TryVehicle9", 1);
    LevelSetup run;
    run.testing = c.testing;
    run.mode = c.playedMode;  // the fixture builds the played level in full
    run.level = c.playedLevel;
    BuildLevel(run);
    // BuildLevel has just stored the played values here. They are replaced before the first frame,
    // so a saved run has to be read to reach the right level.
    gm->currentMode = c.sceneMode;
    gm->currentLevel = c.sceneLevel;
    // The music has to be playing beforehand, or a stop could not be seen.
    sound->bgm->SetClip(sound->musicClip[0]);
    sound->bgm->Play();
    Frames(1);

    EXPECT_EQ(gm->currentMode, c.playedMode);
    EXPECT_EQ(gm->currentLevel, c.playedLevel);
    EXPECT_EQ(gm->levelManager.get(), level);
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_EQ(gm->bus.get(), bus);
    EXPECT_EQ(gm->busManager.get(), busManager);
    EXPECT_TRUE(bus->activeSelf());
    EXPECT_EQ(busManager->busStatus, Idle);

    // The selected bus's paint on body and door; the renderers keep their own material.
    const glm::vec4 paint = gm->busMat[static_cast<std::size_t>(c.savedVehicle)]->color;
    EXPECT_EQ(busMesh->material(0).color, paint);
    EXPECT_EQ(doorMesh->material(0).color, paint);
    EXPECT_EQ(PlayerPrefs::GetInt("TryVehicle" + std::to_string(c.savedVehicle)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TryVehicle9"), 1);

    EXPECT_EQ(EventNames(), std::vector<std::string>{c.event});
    EXPECT_EQ(sound->bgm->isPlaying(), !c.musicStops);
  }
}

TEST_F(LevelStartTest, PlacesTheBusFadesInAndSetsTheEnvironmentLevel) {
  PlayerPrefs::SetInt("IsVolumeSet", 1);
  PlayerPrefs::SetFloat("Sound", 0.5f);
  BuildLevel();
  level->startPos->transform().SetPosition({3.f, 0.f, 7.f});
  level->startPos->transform().SetEulerAngles({0.f, 90.f, 0.f});
  Frames(1);

  EXPECT_NEAR(glm::distance(bus->transform().position(), glm::vec3(3.f, 0.f, 7.f)), 0.f, 1e-3f);
  // A yaw of 90 degrees turns the bus from facing +Z to facing +X.
  EXPECT_NEAR(glm::distance(bus->transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-3f);
  EXPECT_TRUE(hud->UIfader->img->enabled());
  EXPECT_GT(hud->UIfader->img->color.a, 0.5f);  // fading in from opaque
  float dB = 0.f;
  ASSERT_TRUE(mixer->GetFloat(SoundManager::kEnvironmentParameter, dB));
  // A volume of 0.5 is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(dB, 20.f * std::log10(0.5f), 1e-3f);

  Seconds(1.1);
  EXPECT_FALSE(hud->UIfader->img->enabled());
}

TEST_F(LevelStartTest, ALevelWithoutIntroShowsTheEngineButtonAtOnce) {
  BuildLevel();
  Frames(1);
  EXPECT_TRUE(hud->startKillBtn->activeSelf());
  // An empty state name means that the story board was never played.
  EXPECT_TRUE(storyBoardAnimator->currentStateName().empty());
  EXPECT_TRUE(rccCam->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf());
}

// The intro lasts 3 s. The checks fall at about 3.1, 4.9 and 5.2 s, so the fade must turn opaque
// between the last two, and the cameras may switch only then, when the cut is hidden.
TEST_F(LevelStartTest, TheIntroRunsItsTimeThenEndsBehindTheFade) {
  LevelSetup run;
  run.intro = true;
  run.introSceneTime = 3.f;
  BuildLevel(run);
  Frames(1);

  EXPECT_EQ(storyBoardAnimator->currentStateName(), "ActiveStoryBoard");
  EXPECT_TRUE(level->startBlendList->gameObject().activeSelf());
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FALSE(rccCam->activeSelf());
  EXPECT_FALSE(hud->startKillBtn->activeSelf());

  Seconds(3.1);  // the wait is over: the fade-out has begun
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "DeactiveStoryBoard");
  EXPECT_TRUE(level->startBlendList->gameObject().activeSelf());

  Seconds(1.8);  // not yet opaque
  EXPECT_FALSE(hud->startKillBtn->activeSelf());
  Seconds(0.3);  // past the opaque moment
  EXPECT_FALSE(level->startBlendList->gameObject().activeSelf());
  EXPECT_TRUE(rccCam->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf());
  EXPECT_TRUE(hud->startKillBtn->activeSelf());
}

TEST_F(LevelStartTest, TheDrivingCameraFollowsTheCameraModeAtEachSwitch) {
  BuildLevel();
  vehicleCamera->staticPoint = engine::GameObject::Create("StaticPoint");
  Frames(1);

  vehicleCamera->ChangeCamera(engine::VehicleCamera::kStaticMode);
  gm->ActiveCineCam(true);
  EXPECT_FALSE(staticCam->activeSelf());
  EXPECT_TRUE(cineCam->activeSelf());
  gm->DeactiveCineCam();
  EXPECT_TRUE(staticCam->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf());

  vehicleCamera->ChangeCamera(engine::VehicleCamera::kChaseMode);
  gm->ActiveCineCam(true);
  EXPECT_FALSE(rccCam->activeSelf());
  // ActiveCineCam(false) must give back the driving camera just as DeactiveCineCam does.
  gm->ActiveCineCam(false);
  EXPECT_TRUE(rccCam->activeSelf());
}

TEST_F(LevelStartTest, BadSceneDataIsLoggedAndTheLevelStillStarts) {
  PlayerPrefs::SetInt("SelectedMode", 0);
  // The fixture has two City levels and three paints, so level 7 and vehicle 5 are both out of
  // range. The level falls back to 0 and the bus keeps the colour it had.
  PlayerPrefs::SetInt("SelectedLevel", 7);
  PlayerPrefs::SetInt("SelectedVehicle", 5);
  LevelSetup run;
  run.testing = false;
  BuildLevel(run);
  const glm::vec4 before = busMesh->material(0).color;
  Frames(1);

  EXPECT_TRUE(Logged(engine::LogLevel::Error, "CityLevels has no level 7"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "busMat has no paint for bus 5"));
  EXPECT_EQ(gm->currentLevel, 0);
  EXPECT_EQ(gm->levelManager.get(), level);
  EXPECT_TRUE(level->gameObject().activeSelf());
  EXPECT_EQ(busMesh->material(0).color, before);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Start_CityLevel_01"});
}

TEST_F(LevelStartTest, AWeatherFlagSwitchesItsEffectOnTheBus) {
  struct Case {
    bool rain, snow;
  };
  // The last row proves that both effects stay off without a flag.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    TearDown();
    SetUp();
    BuildLevel();
    sound->SetRainyEnv(c.rain);
    sound->SetSnowEnv(c.snow);
    Frames(1);
    EXPECT_EQ(busManager->Rain->activeSelf(), c.rain);
    EXPECT_EQ(busManager->snow->activeSelf(), c.snow);
  }
}

}  // namespace
}  // namespace game::test
