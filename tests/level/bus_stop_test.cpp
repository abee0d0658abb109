/*
 * Puts the bus in a level's stop zones and checks what the bus manager, HUD, cameras, sounds and
 * passengers do in answer. A test builds its level with StartLevel, moves the bus there with
 * PlaceBus, and then steps frames or seconds so that zones and timed steps can run before anything
 * is checked. The stops follow the order of play: arrive at the pick-up, open the door, board,
 * close, drive off, and then the drop-off. Timed steps are read shortly before and shortly after
 * they are due, so one that comes too early or too late fails.
 */
#include "level_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class BusStopTest : public LevelTest {
 protected:
  void StartLevel(const LevelSetup& run = {}) {
    BuildLevel(run);
    // One frame runs here so that whatever the level does on its first frame is over before a test
    // moves the bus.
    Frames(1);
  }
  // Opens the drop-off zone as the HUD does once the pick-up door has closed.
  void OpenDropZone() { dropZone->SetActive(true); }
};

// Stop zones fire once the bus is fully inside, whatever its heading; the
// heading only picks the walking path.
TEST_F(BusStopTest, TheHeadingPicksTheWalkingPathAtEachStop) {
  struct Case {
    const char* tag;
    float yaw;
    bool longPath;
    bool notSameLogged;
  };
  // The stops mirror each other: yaw 0 gives the long path at the pick-up and the short one at the
  // drop-off, and yaw 180 swaps them. Of the four, just the drop-off at 180 logs the message.
  const Case cases[] = {
      {TBusManager::kPickTag, 0.f, true, false},
      {TBusManager::kPickTag, 180.f, false, false},
      {TBusManager::kDropTag, 0.f, false, false},
      {TBusManager::kDropTag, 180.f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " yaw " + std::to_string(c.yaw));
    // The fixture is already set up when the body starts, so it is torn down first. Without a
    // fresh level, the used zone, the status and the log of one case would leak into the next.
    TearDown();
    SetUp();
    StartLevel();
    // The view makes this a comparison of text; with two plain pointers, == would compare
    // addresses.
    const bool pick = std::string_view(c.tag) == TBusManager::kPickTag;
    // These cases skip the pick-up, so the zone has to be opened by hand.
    if (!pick) OpenDropZone();
    PlaceBus({0.f, 0.f, pick ? kPickZ : kDropZ}, c.yaw);
    Frames(3);

    EXPECT_EQ(busManager->busStatus, pick ? Pick : Drop);
    EXPECT_FALSE((pick ? pickZone : dropZone)->activeSelf());
    engine::WaypointPath* want =
        c.longPath ? busManager->pathEnterBusLong.get() : busManager->pathEnterBusShort.get();
    for (TPassenger* p : Passengers()) EXPECT_EQ(p->pathFollower->path(), want);
    EXPECT_EQ(Logged(engine::LogLevel::Debug, "Not Same Direction!"), c.notSameLogged);
    // The bus is held and the controls stop taking touches.
    EXPECT_FLOAT_EQ(busBody->drag, 5.f);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_FALSE(hud->rccCanvas->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    if (!pick) {
      EXPECT_EQ(PlayingClip(sound->voice_Source), "WeArrived");
    }
  }
}

TEST_F(BusStopTest, ABusPartlyOutsideTheZoneNeverStops) {
  StartLevel();
  // The bus's back end (10 m long) sticks out of the 16 m zone by a metre.
  PlaceBus({0.f, 0.f, kPickZ - 4.f});
  // A whole second, so that a late stop is caught as well as an immediate one.
  Seconds(1.0);
  EXPECT_EQ(busManager->busStatus, Idle);
  EXPECT_TRUE(pickZone->activeSelf());
  EXPECT_TRUE(vehicle->canControl);

  // The bus reaches 5 m each way from its centre and the zone 8 m. Two metres short puts the back
  // end at -7 m, inside; four metres short put it at -9 m.
  PlaceBus({0.f, 0.f, kPickZ - 2.f});
  Frames(3);
  EXPECT_EQ(busManager->busStatus, Pick);
  EXPECT_FALSE(pickZone->activeSelf());
}

TEST_F(BusStopTest, ZonesWithOtherTagsAreIgnored) {
  StartLevel();
  // Collider and place stay those of a working pick-up zone, so the tag alone can keep the bus
  // from stopping.
  pickZone->tag = "Untagged";
  PlaceBus({0.f, 0.f, kPickZ});
  Seconds(0.5);
  EXPECT_EQ(busManager->busStatus, Idle);
  EXPECT_TRUE(pickZone->activeSelf());
}

// Arrival, 1.5 s to the open-door button, 0.5 s from the tap to the walk,
// and after the close: 1 s, 0.4 s, then a 2 s fade to the hand-back.
TEST_F(BusStopTest, ThePickUpStopRunsItsStepsAtTheirTimes) {
  StartLevel();
  PlaceBus({0.f, 0.f, kPickZ});
  Frames(3);
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FALSE(hud->rccCanvas->activeSelf());
  EXPECT_TRUE(busManager->gateCamBlend->gameObject().activeSelf());
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "ActiveStoryBoard");
  // The door shot starts from the driving view.
  const glm::vec3 from = busManager->gateCamBlend->Cameras().front()->transform().position();
  EXPECT_NEAR(glm::distance(from, rccCam->transform().position()), 0.f, 1e-3f);

  // The three frames above count too: this reads at about 1.35 s and the next check at about 1.65
  // s, either side of the 1.5 s.
  Seconds(1.3);
  EXPECT_FALSE(hud->doorOpenBtn->gameObject().activeSelf());
  Seconds(0.3);
  EXPECT_TRUE(hud->doorOpenBtn->gameObject().activeSelf());
  EXPECT_TRUE(hud->hintsmall->activeSelf());
  EXPECT_EQ(hud->hintSmallTxt->text, " Great ! Open the door let passengers come in");

  hud->DoorOpenClick();
  EXPECT_EQ(busManager->doorAnimator->currentStateName(), "doorOpen");
  EXPECT_FLOAT_EQ(busManager->doorAnimator->speed, 0.25f);
  EXPECT_EQ(PlayingClip(sound->bus_Source), "doorhydrolic");
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "DoorOpen    Pick"));
  // 0.45 s and then 0.55 s after the tap, either side of the half second before the walk.
  Seconds(0.45);
  EXPECT_EQ(Count(idle), setup.passengers);
  Seconds(0.1);
  EXPECT_EQ(Count(goingIn), setup.passengers);
  EXPECT_TRUE(crowdLoop->isPlaying());

  // Waiting for the button itself keeps the test independent of how long the walk to the seats
  // takes.
  ASSERT_TRUE(RunUntil([&] { return hud->doorCloseBtn->gameObject().activeSelf(); }));
  // Shown when the second-to-last passenger sits; the last still walks in.
  EXPECT_EQ(busManager->seatedPassengers, setup.passengers - 1);
  EXPECT_EQ(hud->hintSmallTxt->text, "You have done a great job now close the door");
  EXPECT_FALSE(crowdLoop->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return busManager->seatedPassengers == setup.passengers; }));

  hud->DoorCloseClick();
  EXPECT_TRUE(dropZone->activeSelf());  // no fuel station in this level
  EXPECT_EQ(busManager->doorAnimator->currentStateName(), "doorClose");
  EXPECT_FLOAT_EQ(busManager->doorAnimator->speed, 0.125f);
  Seconds(0.95);
  EXPECT_EQ(busManager->busStatus, Pick);
  Seconds(0.1);
  EXPECT_EQ(busManager->busStatus, Runing);
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "DeactiveStoryBoard");
  // With the 1.05 s already run this makes 3.35 s since the close, just short of 1 + 0.4 + 2 = 3.4
  // s. The 0.2 s further down passes it.
  Seconds(0.4 + 1.9);  // the fade has not reached its opaque moment yet
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(cineCam->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_FLOAT_EQ(busBody->drag, 0.01f);
  EXPECT_TRUE(hud->rccCanvas->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf());
  EXPECT_TRUE(rccCam->activeSelf());
  EXPECT_FALSE(busManager->gateCamBlend->gameObject().activeSelf());
  Seconds(0.5);
  EXPECT_EQ(PlayingClip(sound->voice_Source), "EnjoyJourney");
}

TEST_F(BusStopTest, TheDropOffDoorSendsPassengersOutAndCompletesTheLevel) {
  StartLevel();
  // The whole pick-up is played first, so that everyone is seated and the closing door has opened
  // the drop-off zone.
  ArriveAtPickUp();
  BoardEveryone();
  CloseDoorAndDriveOff();

  PlaceBus({0.f, 0.f, kDropZ});
  ASSERT_TRUE(RunUntil([&] { return hud->doorOpenBtn->gameObject().activeSelf(); }, 5.0));
  EXPECT_EQ(busManager->busStatus, Drop);
  EXPECT_EQ(hud->hintSmallTxt->text, " Nice Job ! Open the door now");

  hud->DoorOpenClick();
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "DoorOpen    Drop"));
  Seconds(0.45);
  EXPECT_EQ(Count(seated), setup.passengers);
  Seconds(0.1);
  // One passenger every 1.1 s, in spawn order.
  const std::vector<TPassenger*> list = Passengers();
  for (int i = 0; i < setup.passengers; ++i) {
    SCOPED_TRACE(i);
    // The first reading comes about 0.05 s after the first passenger is let out and the others 1.1
    // s apart. At step i, passengers 0 to i have left their seats and those after i still sit.
    for (int j = 0; j < setup.passengers; ++j)
      EXPECT_EQ(list[static_cast<std::size_t>(j)]->passengerStatus == seated, j > i);
    Seconds(1.1);
  }
  EXPECT_EQ(Count(seated), 0);
  EXPECT_EQ(PlayingClip(sound->voice_Source), "NiceJob");
  // Closing the door at the drop-off stop only animates it.
  busManager->DoorClose();
  // Longer than the 1 s after which the pick-up's close sets Runing, so a status still at Drop
  // shows that no drive-off was started.
  Seconds(1.5);
  EXPECT_EQ(busManager->doorAnimator->currentStateName(), "doorClose");
  EXPECT_EQ(busManager->busStatus, Drop);
  EXPECT_FALSE(vehicle->canControl);
}

TEST_F(BusStopTest, CheckpointsAndSignsAreUsedOnceInTheirDirection) {
  StartLevel();
  auto* ring1 = Zone("Ring1", TBusManager::kCheckPointTag, {-30.f, 0.f, 0.f}, nullptr);
  auto* ring2 = Zone("Ring2", TBusManager::kCheckPointTag, {-60.f, 0.f, 0.f}, nullptr);
  auto* ahead = Zone("SignAhead", TBusManager::kSignTag, {30.f, 0.f, 0.f}, nullptr);
  auto* against = Zone("SignAgainst", TBusManager::kSignTag, {60.f, 0.f, 0.f}, nullptr);
  // The two signs differ in place and heading. Half a turn is what makes this one stay when the
  // bus reaches it.
  against->transform().SetEulerAngles({0.f, 180.f, 0.f});

  PlaceBus({-30.f, 0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(ring1->activeSelf());
  // A ring pays 20, so the total goes 20, 40; it is still 40 after both signs, which pay nothing.
  EXPECT_EQ(gm->collectedCoins, 20);
  EXPECT_TRUE(gm->coinsCollectVfx->isPlaying());
  EXPECT_EQ(PlayingClip(sound->sfx_Source), "twinkle");
  PlaceBus({-60.f, 0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(ring2->activeSelf());
  EXPECT_EQ(gm->collectedCoins, 40);

  PlaceBus({30.f, 0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(ahead->activeSelf());
  PlaceBus({60.f, 0.f, 0.f});
  Frames(3);
  EXPECT_TRUE(against->activeSelf());
  EXPECT_EQ(gm->collectedCoins, 40);
}

TEST_F(BusStopTest, MissingDoorPiecesAreLoggedAndTheStopGoesOn) {
  StartLevel();
  // The pieces are taken away after the first frame, so it is the running stop that finds them
  // gone, not the level's start.
  busManager->gateCamBlend = nullptr;
  busManager->doorAnimator = nullptr;
  busManager->buscolider = nullptr;
  ArriveAtPickUp();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "buscolider is not set"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "gateCamBlend is not set"));
  BoardEveryone();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "doorAnimator is not set"));
  CloseDoorAndDriveOff();
  EXPECT_EQ(busManager->busStatus, Runing);
}

}  // namespace
}  // namespace game::test
