// The cut-scene zones: when control comes back, what the bus and the cameras
// do meanwhile, the once-only firing and the delayed event.

#include "level/cinematic_blend_trigger.h"
#include "level/cinematic_blend_trigger_custom.h"
#include "level_test_fixture.h"

#include "platform/core/time.h"

namespace game::test {
namespace {

// Drives the bus into a cut-scene zone and records when and how often the trigger's events fire.
// Tests compare those records with the bus, HUD and camera state.
class CutSceneTest : public LevelTest {
 protected:
  static constexpr float kTriggerZ = 18.f;

  void SetUp() override {
    LevelTest::SetUp();
    BuildLevel();
    Frames(1);
    // Past the level's opening fade, so only the cut scene's fade runs.
    Seconds(1.5);
  }

  // "CutScene" holding the zone with its trigger component and the shot list.
  template <class Trigger>
  Trigger* BuildTrigger() {
    // Zone and shots share this parent because the return switches it off as a whole; tests read
    // its activeSelf to see that the scene is over.
    holder = engine::GameObject::Create("CutScene");
    auto* zone = engine::GameObject::Create("Zone", holder);
    zone->transform().SetPosition({0.f, 0.f, kTriggerZ});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {8.f, 6.f, 4.f};
    auto* shots = engine::GameObject::Create("cMListBlend", holder);
    // Starts off, so finding it on during the scene shows that the trigger switched it on.
    shots->SetActive(false);
    auto* list = shots->AddComponent<engine::BlendListCamera>();
    firstShot = engine::GameObject::Create("Shot 0", shots);
    firstShot->AddComponent<engine::VirtualCamera>();
    auto* second = engine::GameObject::Create("Shot 1", shots);
    second->AddComponent<engine::VirtualCamera>();
    second->transform().SetPosition({30.f, 12.f, 60.f});
    auto* trigger = zone->AddComponent<Trigger>();
    trigger->cMListBlend = list;
    // The time is noted inside the event, so the waits measured from it do not depend on when the
    // test's own loop notices the entry.
    trigger->onTriggerEnter.Add([this] { enteredAt = engine::Time::time(); ++entered; });
    trigger->onCompleteView.Add([this] { ++completed; });
    return trigger;
  }

  void DriveIn() {
    // 14 m behind the zone and 5 m up, a driving view well away from the origin, where the first
    // shot is made.
    rccCam->transform().SetPosition({0.f, 5.f, kTriggerZ - 14.f});
    PlaceBus({0.f, 0.f, kTriggerZ});
  }

  // The bus can also be driven before the scene starts, so control alone proves nothing; a
  // completed view is needed as well.
  bool HandedBack() const { return completed > 0 && vehicle->canControl && !cineCam->activeSelf(); }

  // Seconds of game time from the zone's entry until the bus is handed back.
  double TimeToReturn(double limit) {
    DriveIn();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
    EXPECT_TRUE(RunUntil([&] { return HandedBack(); }, limit));
    return engine::Time::time() - enteredAt;
  }

  engine::GameObject* holder = nullptr;
  engine::GameObject* firstShot = nullptr;
  double enteredAt = -1.0;
  int entered = 0;
  int completed = 0;
};

// Each wait ends on the first frame past it: up to a frame late per wait.
constexpr double kTolerance = 5.0 / 60.0;

TEST_F(CutSceneTest, ControlReturnsAfterTheSceneTheStoryBoardAndTheFade) {
  BuildTrigger<CinematicBlendTrigger>();
  // 2.8 s in all, give or take five frames, about 0.083 s.
  EXPECT_NEAR(TimeToReturn(10.0), 1.4 + 0.4 + 1.0, kTolerance);
}

TEST_F(CutSceneTest, CustomControlReturnsAfterTheLeadTheSceneTheStoryBoardAndTheFade) {
  BuildTrigger<CinematicBlendTriggerCustom>();
  // 25.4 s in all, so the limit of 40 s leaves plenty of room before the wait gives up.
  EXPECT_NEAR(TimeToReturn(40.0), 1.0 + 22.0 + 0.4 + 2.0, kTolerance);
}

TEST_F(CutSceneTest, DuringTheSceneTheBusIsSlowedAndTheShotStartsFromTheDrivingView) {
  BuildTrigger<CinematicBlendTrigger>();
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
  Frames(2);
  EXPECT_FLOAT_EQ(busBody->drag, 5.f);
  EXPECT_FALSE(hud->rccCanvas->activeSelf());
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FALSE(rccCam->activeSelf());
  EXPECT_EQ(storyBoardAnimator->currentStateName(), "ActiveStoryBoard");
  EXPECT_TRUE(holder->Find("cMListBlend")->activeSelf());
  const glm::vec3 shot = firstShot->transform().position();
  // The shot was made at the origin, so a match within a millimetre shows that it was moved to the
  // driving view.
  EXPECT_NEAR(glm::distance(shot, vehicleCamera->transform().position()), 0.f, 1e-3f);

  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 5.0));
  EXPECT_FLOAT_EQ(busBody->drag, 0.01f);
  EXPECT_TRUE(hud->rccCanvas->activeSelf());
  EXPECT_TRUE(rccCam->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(completed, 1);
}

TEST_F(CutSceneTest, FiresOnceEvenWhenTheBusDrivesInAgain) {
  BuildTrigger<CinematicBlendTrigger>();
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
  // Fully out of the zone: the bus now reaches from -7 to 3, and the zone begins at 16. The first
  // return comes while the scene still plays, the second after it has ended and the parent is off.
  PlaceBus({0.f, 0.f, kTriggerZ - 20.f});
  Frames(3);
  DriveIn();
  Frames(3);
  EXPECT_EQ(entered, 1);
  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 5.0));
  PlaceBus({0.f, 0.f, kTriggerZ - 20.f});
  Frames(3);
  DriveIn();
  // Longer than the 2.8 s of a whole scene, so a second run would have had time to raise both
  // counts.
  Seconds(5.0);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(CutSceneTest, OnlyThePlayerStartsACutScene) {
  BuildTrigger<CinematicBlendTrigger>();
  auto* walker = engine::GameObject::Create("Walker");
  // The walker has a collider and a body in the middle of the zone, as a bus would; its tag is
  // what must keep the scene from starting.
  walker->tag = "Civilian";
  walker->AddComponent<engine::BoxCollider>()->size = {1.f, 2.f, 1.f};
  walker->AddComponent<engine::Rigidbody>();
  walker->transform().SetPosition({0.f, 0.f, kTriggerZ});
  Seconds(1.0);
  EXPECT_EQ(entered, 0);
  EXPECT_TRUE(vehicle->canControl);
}

// The return switches the trigger's parent off 1.4 s into the 4 s wait; the
// delayed event still fires, on time, to a listener that outlives the parent.
TEST_F(CutSceneTest, DelayedEventFiresFourSecondsAfterTheSceneThoughTheParentIsOff) {
  CinematicBlendTrigger* trigger = BuildTrigger<CinematicBlendTrigger>();
  auto* hint = engine::GameObject::Create("RoadHint");
  hint->SetActive(false);
  double firedAt = -1.0;
  int fired = 0;
  trigger->onCompleteWithDelay.AddBound(hint, [&] {
    hint->SetActive(true);
    firedAt = engine::Time::time();
    ++fired;
  });
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 5.0));
  EXPECT_FALSE(holder->activeSelf());
  // The bus is back at about 2.8 s, while the event is due at 1.4 + 4 = 5.4 s, so it must not have
  // fired yet.
  EXPECT_EQ(fired, 0);

  ASSERT_TRUE(RunUntil([&] { return fired > 0; }, 5.0));
  EXPECT_NEAR(firedAt - enteredAt, 1.4 + 4.0, kTolerance);
  EXPECT_TRUE(hint->activeSelf());
  // Longer than the 4 s delay, so a second firing would show.
  Seconds(6.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(CutSceneTest, DelayedEventIsDroppedWhenTheTriggerIsDestroyed) {
  CinematicBlendTrigger* trigger = BuildTrigger<CinematicBlendTrigger>();
  int fired = 0;
  trigger->onCompleteWithDelay.Add([&] { ++fired; });
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 5.0));
  // Destroyed about 2.8 s after entry, some 2.6 s before the event is due. The 6 s that follow run
  // well past that moment.
  engine->Destroy(holder);
  Seconds(6.0);
  EXPECT_EQ(fired, 0);
}

TEST_F(CutSceneTest, CustomTriggerWithoutStopBusLeavesTheDragAlone) {
  auto* trigger = BuildTrigger<CinematicBlendTriggerCustom>();
  trigger->stopBus = false;
  trigger->sceneTime = 3.f;
  // Neither the 5 of a held bus nor the 0.01 of the hand-back, so a write to the drag during the
  // scene would be seen.
  busBody->drag = 0.25f;
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
  Seconds(0.5);
  EXPECT_FALSE(hud->rccCanvas->activeSelf());
  EXPECT_FALSE(cineCam->activeSelf()) << "the camera cuts away only after the first second";
  EXPECT_FLOAT_EQ(busBody->drag, 0.25f);
  // Now 1.5 s after entry: past the 1 s lead, yet still inside the 3 s scene.
  Seconds(1.0);
  EXPECT_TRUE(cineCam->activeSelf());
  EXPECT_FLOAT_EQ(busBody->drag, 0.25f);
  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 10.0));
  // The hand-back sets its own drag even when the bus was not held; the 0.25 from before the scene
  // is not put back.
  EXPECT_FLOAT_EQ(busBody->drag, 0.01f);
}

TEST_F(CutSceneTest, CustomTriggerWithStopBusHoldsTheBusUntilTheFadeStarts) {
  auto* trigger = BuildTrigger<CinematicBlendTriggerCustom>();
  // Shortens the scene from the 22 s that the timing test above counts on.
  trigger->sceneTime = 3.f;
  DriveIn();
  ASSERT_TRUE(RunUntil([&] { return entered > 0; }, 1.0));
  Frames(2);
  EXPECT_FLOAT_EQ(busBody->drag, 5.f);
  // 1 s lead + 3 s scene: the fade begins and the hold is let go.
  ASSERT_TRUE(RunUntil([&] { return busBody->drag < 1.f; }, 6.0));
  EXPECT_NEAR(engine::Time::time() - enteredAt, 4.0, kTolerance);
  // Letting go of the hold and giving back control are separate steps, 2.4 s apart.
  EXPECT_FALSE(HandedBack());
  ASSERT_TRUE(RunUntil([&] { return HandedBack(); }, 5.0));
  EXPECT_NEAR(engine::Time::time() - enteredAt, 4.0 + 0.4 + 2.0, kTolerance);
}

}  // namespace
}  // namespace game::test
