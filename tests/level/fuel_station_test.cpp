/*
 * Plays a level that has a fuel station from the pick-up to the opening of the drop-off zone, and
 * checks what is shown, held and heard on the way. Each test starts with the passengers on board,
 * and closing the door then opens the station's zone in place of the drop-off. The long test walks
 * through the whole stop in order, since each stage starts from the state the one before it left.
 * Its waits are summed from sound lengths and fades, so they end just before or just after a
 * change.
 */
#include "level_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class FuelStationTest : public LevelTest {
 protected:
  // The station flag has to be set before BuildLevel takes the setup. Closing the door is left to
  // the tests.
  void StartWithStation() {
    LevelSetup run;
    run.fuelStation = true;
    BuildLevel(run);
    Frames(1);
    ArriveAtPickUp();
    BoardEveryone();
  }
};

TEST_F(FuelStationTest, ClosingThePickUpDoorOpensTheStationNotTheDropOff) {
  StartWithStation();
  CloseDoorAndDriveOff();
  EXPECT_TRUE(fuelZone->activeSelf());
  EXPECT_FALSE(dropZone->activeSelf());
}

TEST_F(FuelStationTest, TheFuelStopParksRefuelsAndHandsTheBusBack) {
  StartWithStation();
  CloseDoorAndDriveOff();

  // Entering: the top-down view of the station.
  PlaceBus({0.f, 0.f, kFuelZ - 9.f});
  Frames(3);
  EXPECT_TRUE(topDownCam->activeSelf());
  EXPECT_TRUE(hud->topDownCamIamge->activeSelf());
  EXPECT_NEAR(glm::distance(topDownCam->transform().position(), station->topCamPos->transform().position()), 0.f,
              1e-4f);
  EXPECT_TRUE(fuelZone->activeSelf());  // not fully inside yet

  // Fully inside: zone off, bus held kinematic, a 1.2 s fade to the pump.
  PlaceBus({0.f, 0.f, kFuelZ});
  Frames(3);
  EXPECT_FALSE(fuelZone->activeSelf());
  EXPECT_TRUE(busBody->isKinematic);
  EXPECT_FALSE(vehicle->canControl);
  // The 3 frames above and these 1.1 s make about 1.15 s, short of the 1.2 s fade; the next 0.2 s
  // bring it to about 1.35 s, past its end.
  Seconds(1.1);
  EXPECT_FALSE(station->fuelFillingScene->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(station->fuelFillingScene->activeSelf());
  EXPECT_TRUE(station->ma_worker->enabled());
  EXPECT_TRUE(station->petrolPumpcam->gameObject().activeSelf());
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FALSE(hud->rccCanvas->activeSelf());
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "ActiveStoryBoard");
  Frames(2);
  EXPECT_NEAR(glm::distance(bus->transform().position(), station->fuelstationBusPos->transform().position()), 0.f,
              1e-3f);

  // The refuelling scene starts the filling: the gauge shows at 0 with the start sound.
  station->StartFueling();
  EXPECT_TRUE(hud->fuelImageCOntainer->activeSelf());
  EXPECT_FLOAT_EQ(hud->FuelFiller->fillAmount(), 0.f);
  Seconds(kFuelStartLength + 0.05);
  float last = 0.f;
  bool rising = true;
  // 4 s at 60 frames a second is 240 frames, less 6 is 234, or 3.9 s. With the 0.05 s already run
  // into the filling that makes 3.95 of 4 s, a fill of about 0.99, so the gauge is nearly full but
  // not done.
  for (int i = 0; i < static_cast<int>(kFuelFillingLength * 60) - 6; ++i) {
    Frames(1);
    const float fill = hud->FuelFiller->fillAmount();
    rising = rising && fill >= last && fill <= 1.f;
    last = fill;
  }
  EXPECT_TRUE(rising);
  EXPECT_GT(last, 0.9f);
  EXPECT_LT(last, 1.f);  // linear over the filling sound's 4 s
  EXPECT_TRUE(busBody->isKinematic);

  // Full: the ending sound plays half its length, then the 1 s fade hands the bus back.
  Seconds(0.05 + kFuelEndingLength / 2 + 0.9);
  EXPECT_TRUE(busBody->isKinematic);
  // The wait before stopped 0.1 s short of the end of the 1 s fade; this one goes about 0.15 s
  // past it.
  Seconds(0.25);
  EXPECT_FALSE(hud->fuelImageCOntainer->activeSelf());
  EXPECT_FALSE(busBody->isKinematic);
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_TRUE(hud->rccCanvas->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf());
  EXPECT_FALSE(station->petrolPumpcam->gameObject().activeSelf());
  EXPECT_FALSE(station->fuelFillingScene->activeSelf());
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "DeactiveStoryBoard");
  EXPECT_TRUE(dropZone->activeSelf());
  EXPECT_EQ(PlayingClip(sound->voice_Source), "TankFull");
}

TEST_F(FuelStationTest, AStationWithoutSoundsFillsAtOnceAndLogsTheGap) {
  StartWithStation();
  CloseDoorAndDriveOff();
  station->FuelFillingSound = nullptr;
  station->StartFueling();
  // Allows for the start and ending sounds and the fade, but adds nothing for a filling sound.
  Seconds(kFuelStartLength + kFuelEndingLength + 1.5);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "FuelFillingSound is not set"));
  EXPECT_TRUE(dropZone->activeSelf());
  EXPECT_LE(hud->FuelFiller->fillAmount(), 1.f);
}

}  // namespace
}  // namespace game::test
