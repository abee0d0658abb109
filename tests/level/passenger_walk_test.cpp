/*
 * Plays a stop's passengers through their walks: placed in waiting positions, boarding for coins,
 * queueing behind another "Civilian", and walking home after the drop-off. The tests build a
 * level, run a frame before reading gm->passengers, then move the bus or a blocker and step
 * simulated time. Results are read from passengerStatus, which tells the stage of the trip, and
 * from the path follower's state, which tells whether the passenger is moving, paused or done.
 * Alighting builds on boarding, so its test must first arrive, board everyone and drive off.
 */
#include "level_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class PassengerWalkTest : public LevelTest {};

TEST_F(PassengerWalkTest, SpawningPlacesOnePassengerPerWaitingPosition) {
  BuildLevel();
  Frames(1);
  // An ASSERT, because the loop below indexes four passengers and must not run on a shorter list.
  ASSERT_EQ(gm->passengers.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    TPassenger* p = gm->passengers[i].get();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->passengerStatus, idle);
    EXPECT_NEAR(glm::distance(p->transform().position(), pickPoint->p_Positions[i]->transform().position()), 0.f,
                1e-4f);
    EXPECT_FALSE(p->inteligence->enabled());
    EXPECT_FALSE(p->p_collider->enabled());
  }
  // Activating the stop again spawns another set; the stop keeps addressing the first four.
  pickPoint->gameObject().SetActive(false);
  pickPoint->gameObject().SetActive(true);
  // The list is added to, not replaced: 4 + 4 = 8.
  EXPECT_EQ(gm->passengers.size(), 8u);
}

TEST_F(PassengerWalkTest, BoardingEarnsTwentyCoinsPerPassenger) {
  for (int n : {2, 4}) {
    SCOPED_TRACE(n);
    // Each pass needs a fresh level, or the second would begin with the first one's coins and
    // passengers. gtest has already run SetUp once, so the first TearDown closes that one, and the
    // last SetUp is closed by gtest itself.
    TearDown();
    SetUp();
    LevelSetup run;
    run.passengers = n;
    BuildLevel(run);
    Frames(1);
    ArriveAtPickUp();
    BoardEveryone();
    // 40 coins for two passengers, 80 for four.
    EXPECT_EQ(gm->collectedCoins, 20 * n);
    EXPECT_EQ(Count(seated), n);
    EXPECT_EQ(PlayingClip(sound->UI_Source), "twinkle");
    EXPECT_TRUE(busManager->addCoinParticle->isPlaying());
    for (TPassenger* p : Passengers()) {
      EXPECT_FALSE(p->inteligence->enabled());
      EXPECT_FALSE(p->p_collider->enabled());
      EXPECT_TRUE(p->body()->isKinematic);
    }
  }
}

// A walker whose zone meets another "Civilian" waits, and walks on 0.6 s
// after the other one has left, not at once.
TEST_F(PassengerWalkTest, AWalkerQueuesAndResumesAfterTheOtherHasLeft) {
  BuildLevel();
  Frames(1);
  auto* blocker = engine::GameObject::Create("Blocker");
  blocker->tag = "Civilian";
  auto* box = blocker->AddComponent<engine::BoxCollider>();
  box->size = {0.6f, 1.8f, 0.6f};
  // A trigger does not push the walker aside, so a stop comes from the queueing and not from a
  // collision.
  box->isTrigger = true;
  TPassenger* walker = gm->passengers[0].get();
  const glm::vec3 start = walker->transform().position();
  // Stand in its way, two metres along its walk to the path.
  PlaceBus({0.f, 0.f, kPickZ});
  Frames(3);
  const glm::vec3 target = busManager->pathEnterBusLong->Waypoint(0);
  // The normalized direction is one metre long, so the factor is the distance in metres however
  // far the waypoint is. Start and target must differ, since a zero vector cannot be normalized.
  blocker->transform().SetPosition(start + glm::normalize(target - start) * 2.f);
  walker->GotoBus();
  ASSERT_TRUE(RunUntil([&] { return walker->pathFollower->state() == engine::PathMoverState::Paused; }, 2.0));
  // Longer than the 0.6 s delay, so a timer started by the pause itself would show up here.
  Seconds(1.0);
  EXPECT_EQ(walker->pathFollower->state(), engine::PathMoverState::Paused);  // no resume on its own

  blocker->SetActive(false);
  Seconds(0.5);
  EXPECT_EQ(walker->pathFollower->state(), engine::PathMoverState::Paused);
  // 0.5 s is still short of the 0.6 s delay and 0.65 s is past it, which pins the delay between
  // the two checks.
  Seconds(0.15);
  EXPECT_EQ(walker->pathFollower->state(), engine::PathMoverState::Moving);
}

TEST_F(PassengerWalkTest, OnlyWalkersGoingInQueue) {
  BuildLevel();
  Frames(1);
  auto* blocker = engine::GameObject::Create("Blocker");
  blocker->tag = "Civilian";
  auto* box = blocker->AddComponent<engine::BoxCollider>();
  box->size = {0.6f, 1.8f, 0.6f};
  box->isTrigger = true;
  TPassenger* walker = gm->passengers[0].get();
  // Walking home, the detector is off: it walks through.
  auto* way = dropPoint->p_Positions[0].get();
  blocker->transform().SetPosition(way->Waypoint(0));
  // Setting goingOut and ending the movement by hand starts the walk home without a bus ride.
  walker->passengerStatus = goingOut;
  walker->OnMovementEnd();
  EXPECT_EQ(walker->passengerStatus, goinghome);
  // Idle means the walk was finished. A walker held up by the blocker would stay Paused and run
  // into the 20 s limit.
  ASSERT_TRUE(RunUntil([&] { return walker->pathFollower->state() == engine::PathMoverState::Idle; }, 20.0));
  EXPECT_EQ(walker->passengerStatus, goinghome);
}

TEST_F(PassengerWalkTest, AlightingWalksTheBoardingPathBackThenAWayHome) {
  BuildLevel();
  Frames(1);
  ArriveAtPickUp();
  BoardEveryone();
  CloseDoorAndDriveOff();
  dropZone->SetActive(true);
  PlaceBus({0.f, 0.f, kDropZ});
  ASSERT_TRUE(RunUntil([&] { return hud->doorOpenBtn->gameObject().activeSelf(); }, 5.0));
  engine::WaypointPath* boarding = busManager->pathEnterBusShort.get();  // same direction at a drop-off stop
  hud->DoorOpenClick();
  Seconds(0.55);

  TPassenger* first = gm->passengers[0].get();
  EXPECT_EQ(first->passengerStatus, goingOut);
  // Without a parent the passenger is no longer carried along by the bus.
  EXPECT_EQ(first->gameObject().parent(), nullptr);
  EXPECT_NE(first->p_Animator->currentStateName(), "Sitting 1");
  EXPECT_FALSE(first->body()->isKinematic);
  EXPECT_TRUE(first->pathFollower->reverse);
  EXPECT_EQ(first->pathFollower->path(), boarding);
  // The walk back leaves out the last waypoint: with 5 waypoints the indices run from 0 to 4 and
  // it starts at 3.
  EXPECT_EQ(first->pathFollower->startPoint, static_cast<int>(boarding->Count()) - 2);

  ASSERT_TRUE(RunUntil([&] { return first->passengerStatus == goinghome; }, 5.0));
  const engine::WaypointPath* home = first->pathFollower->path();
  // Either way home is accepted, so the end point below is taken from the path actually chosen.
  EXPECT_TRUE(home == dropPoint->p_Positions[0].get() || home == dropPoint->p_Positions[1].get());
  // The same follower walked the boarding path backwards, so the flag has to be cleared or the way
  // home would be walked from its far end.
  EXPECT_FALSE(first->pathFollower->reverse);
  ASSERT_TRUE(RunUntil([&] { return first->pathFollower->state() == engine::PathMoverState::Idle; }, 10.0));
  EXPECT_NEAR(glm::distance(first->transform().position(), home->Waypoint(home->Count() - 1)), 0.f, 1e-3f);
  EXPECT_EQ(first->passengerStatus, goinghome);
}

}  // namespace
}  // namespace game::test
