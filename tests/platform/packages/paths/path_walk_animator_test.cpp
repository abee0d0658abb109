/*
 * Checks that the body plays Walk while the mover is walking and Idle when it is paused or done.
 * The mover holds the walking state, the walk animator sits on the same object, and the Animator
 * it drives is on a child object. Each change is followed by a frame before the state name is
 * read, as the animator picks it up while the engine steps.
 */
#include "platform/packages/paths/path_walk_animator.h"

#include "path_test_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/animator.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/waypoint_path.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using pathtest::kFrame;

TEST(PathWalkAnimator, PlaysWalkWhileTheMoverWalksAndIdleOtherwise) {
  pathtest::PathScene s;
  PathMover* mover = nullptr;
  Animator* body = nullptr;
  PathWalkAnimator* walk = nullptr;
  {
    // As a passenger template: the mover and its animator are off until boarding.
    BuildBatch batch;
    // Both components are switched off before the batch's scope closes, so moveOnStart has no
    // effect until they are enabled further down.
    mover = s.AddWalker("Passenger", {0, 0, -1});
    body = GameObject::Create("Body", &mover->gameObject())->AddComponent<Animator>();
    walk = mover->gameObject().AddComponent<PathWalkAnimator>();
    mover->SetPath(s.AddPath("Walkway", {{0, 0, 0}, {0, 0, 2}}));
    mover->moveOnStart = true;
    mover->moveToPath = true;
    mover->SetEnabled(false);
    walk->SetEnabled(false);
  }
  s.Advance(0.5);
  EXPECT_EQ(body->currentStateName(), "");

  mover->SetEnabled(true);
  walk->SetEnabled(true);
  s.Advance(kFrame);
  EXPECT_EQ(body->currentStateName(), "Walk");
  EXPECT_TRUE(mover->isMoving());

  mover->Pause();
  s.Advance(kFrame);
  EXPECT_EQ(body->currentStateName(), "Idle");
  mover->Resume();
  s.Advance(kFrame);
  EXPECT_EQ(body->currentStateName(), "Walk");

  // A disabled walk animator leaves the body to other states.
  walk->SetEnabled(false);
  body->Play("Sitting 1");
  // The mover keeps walking during this second while the body stays in the state set by hand, so
  // the walk animator must find Walk again once enabled.
  s.Advance(1.0);
  EXPECT_EQ(body->currentStateName(), "Sitting 1");
  walk->SetEnabled(true);
  s.Advance(kFrame);
  EXPECT_EQ(body->currentStateName(), "Walk");

  // The whole walk takes about 2.1 s, and more than a second of it has passed already, so 3 s
  // surely reach the end.
  s.Advance(3.0);  // 3 m at 1.4 m/s
  EXPECT_EQ(mover->state(), PathMoverState::Idle);
  EXPECT_EQ(body->currentStateName(), "Idle");
}

TEST(PathWalkAnimator, WithoutAnAnimatorItWarnsOnce) {
  pathtest::PathScene s;
  PathMover* mover = s.AddWalker("Statue", {0, 0, 0});
  mover->gameObject().AddComponent<PathWalkAnimator>();
  s.Advance(kFrame);
  EXPECT_TRUE(s.Warned("needs a PathMover"));
  // The first Warned call emptied the log, so a match after these 30 frames could only be a new
  // warning.
  s.Advance(0.5);
  EXPECT_FALSE(s.Warned("needs a PathMover"));
}

}  // namespace
}  // namespace engine
