// The police stop's cut scene: the bus is braked and the controls go at
// once, the officer speaks after 2 s and the fine panel opens 9.5 s later.

#include "road_rules_fixture.h"

#include "platform/packages/camera_blend/virtual_camera.h"

namespace game::test {
namespace {

TEST_F(RoadRulesTest, ThePoliceStopPlaysItsCutSceneOnTime) {
  BuildRoadRulesLevel();
  AddSpeedCamera(20.f, 60.f);
  // Passing at 80, above the camera's 60, is what activates the police container. The stop cannot
  // be entered before that.
  PassAt(20.f, 80.f);
  ASSERT_TRUE(policeContainer->activeSelf());
  holder->SetEnabled(false);

  PlaceBus({0.f, 0.f, 60.f});
  // Returns as soon as the controls are gone, so the waits below count from the entry into the
  // stop.
  ASSERT_TRUE(RunUntil([&] { return !hud->rccCanvas->activeSelf(); }, 0.1));
  EXPECT_FLOAT_EQ(busBody->drag, 5.f);
  EXPECT_TRUE(vehicle->canControl) << "the stop brakes the bus; it does not take the control flag";
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FALSE(rccCam->activeSelf());
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "ActiveStoryBoard");
  EXPECT_TRUE(police->cMListBlend->gameObject().activeSelf());
  // The blend begins where the driving camera stands, so the picture does not jump when the
  // cameras change over.
  EXPECT_EQ(police->cMListBlend->Cameras().front()->transform().position(), rccCam->transform().position());
  EXPECT_EQ(officerAnimator->currentStateName(), "Idle");
  EXPECT_EQ(gm->objtoDemolish.get(), barrier) << "the stop's entry event registers the barrier";

  // 1.9 s and then 2.1 s lie on either side of the officer's 2 s.
  Seconds(1.9);
  EXPECT_FALSE(hud->subtitle->gameObject().activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(hud->subtitle->gameObject().activeSelf());
  EXPECT_EQ(hud->subtitle->text,
            "Hey Captain, You Exceed the speed limit.You have to pay the fine by coins or watch video AD to countinue "
            "the journey.");
  EXPECT_EQ(officerAnimator->currentStateName(), "Talking");
  EXPECT_EQ(PlayingClip(sound->voice_Source), SoundManager::ClipName(SoundManager::PayFine));

  // The waits add up to 11.4 s here and 11.6 s after the next one, on either side of 2 + 9.5 =
  // 11.5 s.
  Seconds(9.3);
  EXPECT_FALSE(hud->ChallanPanel->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(hud->ChallanPanel->activeSelf());
  EXPECT_EQ(officerAnimator->currentStateName(), "Idle");
  EXPECT_EQ(PlayingClip(sound->sfx_Source), SoundManager::ClipName(SoundManager::UIQuick1));
  // The cut scene ends with the brake still on; opening the panel does not release the bus.
  EXPECT_FLOAT_EQ(busBody->drag, 5.f);
}

// Two entries (another of the bus's colliders, or backing out and in) make one stop.
TEST_F(RoadRulesTest, ThePoliceStopIsMadeOncePerArming) {
  BuildRoadRulesLevel();
  AddSpeedCamera(20.f, 60.f);
  PassAt(20.f, 80.f);
  holder->SetEnabled(false);
  int entries = 0;
  // Counts the stop's own event, so an entry that the stop ignores is not counted.
  police->onTriggerEnter.Add([&] { ++entries; });
  PlaceBus({0.f, 0.f, 60.f});
  Seconds(1.0);
  // Leaves the stop, so that the return to 60 would be a second entry if the stop were still
  // armed.
  PlaceBus({0.f, 0.f, 90.f});
  Seconds(1.0);
  PlaceBus({0.f, 0.f, 60.f});
  Seconds(1.0);
  EXPECT_EQ(entries, 1);
}

TEST_F(RoadRulesTest, AStopThatWasNeverArmedIsNeverEntered) {
  BuildRoadRulesLevel();
  AddSpeedCamera(20.f, 60.f);
  // Just under the camera's 60, in contrast to the 80 that arms the stop in the other tests.
  PassAt(20.f, 59.f);
  holder->SetEnabled(false);
  PlaceBus({0.f, 0.f, 60.f});
  // Longer than the 11.5 s a cut scene takes to open the panel, so a stop entered by mistake would
  // be seen.
  Seconds(12.0);
  EXPECT_FALSE(hud->ChallanPanel->activeSelf());
  EXPECT_TRUE(hud->rccCanvas->activeSelf());
}

}  // namespace
}  // namespace game::test
