/*
 * Checks that a story board sends its animator to the state it is given by name, and that one
 * without an animator logs a warning instead of failing.
 */
#include "state/story_board.h"

#include "platform/media/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class StoryBoardTest : public StateTest {};

TEST_F(StoryBoardTest, PlaysTheNamedOverlayState) {
  auto* canvas = engine::GameObject::Create("HUD");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  StoryBoard* storyBoard = scenes::BuildStoryBoard(*canvas);
  EXPECT_EQ(storyBoard->gameObject().name, "storyBoard");
  // Both states run on the same object, so the second must replace the first.
  for (auto state : {ActiveStoryBoard, DeactiveStoryBoard}) {
    storyBoard->PlayAnimation(std::string(StoryBoardAnimationName(state)));
    EXPECT_EQ(storyBoard->StoryBoardAnimator->currentStateName(), StoryBoardAnimationName(state));
  }
}

TEST_F(StoryBoardTest, WithoutAnAnimatorItOnlyWarns) {
  // Added directly rather than through the builder, so StoryBoardAnimator is never assigned.
  StoryBoard* storyBoard = engine::GameObject::Create("storyBoard")->AddComponent<StoryBoard>();
  storyBoard->PlayAnimation("ActiveStoryBoard");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no StoryBoardAnimator"));
}

}  // namespace
}  // namespace game::test
