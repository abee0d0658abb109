/*
 * Maps the overlay's animation values to state names and plays a state by name on the animator,
 * logging a warning when none is set.
 */
#include "state/story_board.h"

#include "platform/core/log.h"
#include "platform/media/animator.h"

namespace game {

std::string_view StoryBoardAnimationName(StoryBoardAnimations animation) {
  switch (animation) {
    case idleStoryBoard: return "idleStoryBoard";
    case ActiveStoryBoard: return "ActiveStoryBoard";
    case DeactiveStoryBoard: return "DeactiveStoryBoard";
  }
  // Reached only by a number cast to the enumeration.
  return {};
}

void StoryBoard::PlayAnimation(const std::string& name) {
  if (!StoryBoardAnimator) {
    engine::Log::Warning("StoryBoard::PlayAnimation(\"" + name + "\"): no StoryBoardAnimator is set");
    return;
  }
  StoryBoardAnimator->Play(name);
}

}  // namespace game
