// The scenery's small animation components: the AI event zone, the cart's
// speed controls, the spinning tyres, the hand and look targets and the
// animals' named states.

#include "level/ai_train_triggerevent.h"
#include "level/cart_manager.h"
#include "level/hand_ik_control.h"
#include "level/play_animation.h"
#include "level/play_animation_with_nama.h"
#include "level/rotate_tyres.h"
#include "level_test_fixture.h"

#include "platform/packages/camera_blend/camera_track_cart.h"

namespace game::test {
namespace {

using SceneryTest = LevelTest;

// The body is kinematic, so it stays where it is put, and all movers share one size. The tag is
// set before any frame runs, so a zone at that spot meets the object with its final tag.
engine::GameObject* Mover(const char* name, const char* tag, const glm::vec3& at) {
  auto* o = engine::GameObject::Create(name);
  o->tag = tag;
  o->AddComponent<engine::BoxCollider>()->size = {2.f, 2.f, 2.f};
  o->AddComponent<engine::Rigidbody>()->isKinematic = true;
  o->transform().SetPosition(at);
  return o;
}

// The movers are never taken out of the zone. Each check runs after three frames, so a count that
// goes up by one per AI vehicle shows that the bell rings on entry and not for every frame spent
// inside.
TEST_F(SceneryTest, AiZoneAnswersOnlyToAiVehicles) {
  auto* zone = engine::GameObject::Create("CrossingBell");
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {6.f, 6.f, 6.f};
  auto* event = zone->AddComponent<AiTrainTriggerevent>();
  int rang = 0;
  // The handler counts through a reference to this test's local, so no frame may run once the test
  // body has ended.
  event->onTriggerEnter.Add([&] { ++rang; });
  Mover("Car", "Player", {0.f, 0.f, 0.f});
  Frames(3);
  EXPECT_EQ(rang, 0);
  Mover("Train", "AI", {0.f, 0.f, 0.f});
  Frames(3);
  EXPECT_EQ(rang, 1);
  Mover("Truck", "AIParallel", {0.f, 0.f, 0.f});
  // Car and Train still stand in the zone here, so a total of 2 also shows that their staying
  // inside adds nothing.
  Frames(3);
  EXPECT_EQ(rang, 2);
}

TEST_F(SceneryTest, CartSpeedTriplesAndComesBackToWhatItWasWhenEnabled) {
  auto* object = engine::GameObject::Create("Dolly");
  auto* cart = object->AddComponent<engine::CameraTrackCart>();
  // The speed must be set before the manager is added: the manager keeps the speed it finds as
  // orignalSpeed, and RevertSpeed goes back to that value.
  cart->speed = 4.f;
  auto* manager = object->AddComponent<CartManager>();
  Frames(1);
  EXPECT_EQ(manager->cart.get(), cart);
  EXPECT_FLOAT_EQ(manager->orignalSpeed, 4.f);
  // Each call multiplies the current speed by three, not the remembered one, so two calls give 4
  // to 12 to 36. A single RevertSpeed undoes them both.
  manager->DubelSpped();
  EXPECT_FLOAT_EQ(cart->speed, 12.f);
  manager->DubelSpped();
  EXPECT_FLOAT_EQ(cart->speed, 36.f);
  manager->RevertSpeed();
  EXPECT_FLOAT_EQ(cart->speed, 4.f);
}

// RotateMulti eases from zero towards RotateOffset by the fraction t each frame, and the tyre
// turns by RotateMulti degrees in that frame. Changing the frame length or the cart's speed of 3
// changes t and with it the expected numbers.
TEST_F(SceneryTest, TyresEaseIntoTheSpinWithTheCartsSpeedAndStopWhenTold) {
  auto* object = engine::GameObject::Create("CartBus");
  auto* cart = object->AddComponent<engine::CameraTrackCart>();
  cart->speed = 3.f;
  auto* tyre = engine::GameObject::Create("Tyre", object);
  auto* tyres = object->AddComponent<RotateTyres>();
  tyres->buscart = cart;
  tyres->Tyres = {tyre};
  tyres->RotateOffset = {12.f, 0.f, 0.f};
  Frames(1);
  // t = clamp01(2 x 1/60 x 3) = 0.1 each frame.
  EXPECT_FLOAT_EQ(tyres->speed, 3.f);
  // The first step is 0 + 0.1 x (12 - 0) = 1.2.
  EXPECT_NEAR(tyres->RotateMulti.x, 1.2f, 1e-4f);
  // The tyre starts unrotated, so the angle of its local rotation after one frame is exactly that
  // frame's turn.
  const float firstTurn = glm::degrees(glm::angle(tyre->transform().localRotation));
  EXPECT_NEAR(firstTurn, 1.2f, 1e-3f);
  Frames(1);
  // The second step closes a tenth of the remaining gap: 1.2 + 0.1 x 10.8 = 2.28.
  EXPECT_NEAR(tyres->RotateMulti.x, 1.2f + 0.1f * (12.f - 1.2f), 1e-4f);
  Frames(200);
  // The gap shrinks to nine tenths each frame. After 202 frames it is 12 x 0.9^202, about 7e-9,
  // far inside the tolerance.
  EXPECT_NEAR(tyres->RotateMulti.x, 12.f, 1e-3f);

  tyres->StopRotation();
  // The rotation is copied before the frames run. At 12 degrees a frame, five more frames would
  // turn the tyre by 60 degrees and bring the dot product down to about 0.87.
  const glm::quat held = tyre->transform().localRotation;
  Frames(5);
  EXPECT_NEAR(glm::dot(held, tyre->transform().localRotation), 1.f, 1e-5f);
}

TEST_F(SceneryTest, HandAndHeadFollowTheirTargetsOnlyWhileIkIsActive) {
  auto* driver = engine::GameObject::Create("Driver");
  auto* animator = driver->AddComponent<engine::Animator>();
  auto* wheel = engine::GameObject::Create("Wheel");
  wheel->transform().SetPosition({0.3f, 1.2f, 0.8f});
  // The turn of 90 degrees makes the rotation check mean something: a goal left at no rotation
  // would give a dot product of about 0.71 instead of 1.
  wheel->transform().SetEulerAngles({0.f, 90.f, 0.f});
  auto* road = engine::GameObject::Create("RoadAhead");
  road->transform().SetPosition({0.f, 1.f, 30.f});
  auto* ik = driver->AddComponent<HandIkControl>();
  ik->ikActive = true;
  ik->rightHandObj = wheel;
  ik->lookObj = road;
  Frames(2);
  using engine::AvatarIKGoal;
  // The test never assigns the animator, so the control has to find the one on its own object.
  EXPECT_EQ(ik->animator.get(), animator);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.f);
  EXPECT_NEAR(glm::distance(animator->GetIKPosition(AvatarIKGoal::RightHand), wheel->transform().position()), 0.f,
              1e-5f);
  EXPECT_NEAR(glm::dot(animator->GetIKRotation(AvatarIKGoal::RightHand), wheel->transform().rotation()), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), 1.f);
  EXPECT_NEAR(glm::distance(animator->lookAtPosition(), road->transform().position()), 0.f, 1e-5f);

  // Switching off must write the weights back to zero. If the control merely stopped updating,
  // they would stay at 1 and the hand and head would remain pinned to the old targets.
  ik->ikActive = false;
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.f);
}

TEST_F(SceneryTest, EachAnimalPlaysTheStateNamedByItsOwnField) {
  struct Case {
    Animals animal;
    const char* expected;
  };
  // The last case casts 7, which is none of the animals listed, and expects that no state is
  // played, so the state name stays empty.
  const Case cases[] = {{Animals::Girafe, "Sleeping"},    {Animals::Gazelle, "RunWithJump0"},
                        {Animals::Gorilla, "IdleSeating"}, {Animals::Buffalo, "RunAttack"},
                        {Animals::Bear, "Hit_agression"},  {static_cast<Animals>(7), ""}};
  // The animators are kept in the order of the cases, so index i below pairs each one with its
  // expected name.
  std::vector<engine::Animator*> animators;
  for (const Case& c : cases) {
    auto* o = engine::GameObject::Create(std::string("Animal ") + c.expected);
    auto* animator = o->AddComponent<engine::Animator>();
    auto* play = o->AddComponent<PlayAnimation>();
    play->animals = c.animal;
    play->m_animator = animator;
    // Every field set, so only the chosen animal's decides.
    play->gerafe_Animation = Girafe_animations::Sleeping;
    play->gazelle_Animation = Gazelle_Animation::RunWithJump0;
    play->gorilla_Animation = Gorilla_Animation::IdleSeating;
    play->buffalo_Animation = Buffalo_Animation::RunAttack;
    play->bear_Animation = Bear_Animation::Hit_agression;
    animators.push_back(animator);
  }
  Frames(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(animators[i]->currentStateName(), cases[i].expected) << "case " << i;
}

TEST_F(SceneryTest, AnimalStateNamesReadBackFromLevelData) {
  // The state comes back as a plain int whose meaning depends on the animal, so the caller casts
  // it to that animal's own enum. It starts at -1 so that a parse that writes nothing cannot pass
  // by luck.
  int value = -1;
  EXPECT_TRUE(ParseAnimalState(Animals::Gorilla, "Grooming", value));
  EXPECT_EQ(static_cast<Gorilla_Animation>(value), Gorilla_Animation::Grooming);
  // Names are matched as the enums spell them, so level data has to say Run_righ and Girafe.
  // Tidying such a spelling on one side alone breaks the lookup.
  EXPECT_TRUE(ParseAnimalState(Animals::Bear, "Run_righ", value));
  EXPECT_EQ(static_cast<Bear_Animation>(value), Bear_Animation::Run_righ);
  // Sleeping is a giraffe state, so asking for it with another animal fails: each animal is looked
  // up among its own states.
  EXPECT_FALSE(ParseAnimalState(Animals::Buffalo, "Sleeping", value));
  EXPECT_EQ(ParseAnimals("Gazelle"), Animals::Gazelle);
  EXPECT_FALSE(ParseAnimals("Giraffe").has_value());
  EXPECT_EQ(AnimationStateName(Girafe_animations::fightIdle), "fightIdle");
}

TEST_F(SceneryTest, NamedStatePlaysAtStartAndAnEmptyNameIsReported) {
  auto* flag = engine::GameObject::Create("Flag");
  auto* animator = flag->AddComponent<engine::Animator>();
  auto* play = flag->AddComponent<PlayAnimationWithNama>();
  play->animator = animator;
  play->anim_Name = "Waving";
  auto* other = engine::GameObject::Create("Sign");
  // The right side of the assignment runs first, so the Animator exists before the component that
  // uses it. With the animator set, the empty anim_Name is what gets reported.
  other->AddComponent<PlayAnimationWithNama>()->animator = other->AddComponent<engine::Animator>();
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Waving");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "anim_Name is empty"));
}

}  // namespace
}  // namespace game::test
