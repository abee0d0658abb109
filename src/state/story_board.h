#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

// Names of the cinematic overlay's animation states, played by name.
enum StoryBoardAnimations {
  idleStoryBoard = 0,
  ActiveStoryBoard = 1,
  DeactiveStoryBoard = 2,
};
// The state name of a value ("ActiveStoryBoard"); empty outside the enumeration.
std::string_view StoryBoardAnimationName(StoryBoardAnimations animation);

// Switches the cinematic overlay (the frame shown during cut scenes) by
// playing a named state on its animator.
class StoryBoard : public engine::Component {
 public:
  const char* KindName() const override { return "StoryBoard"; }

  engine::Ref<engine::Animator> StoryBoardAnimator;

  void PlayAnimation(const std::string& name);
};

}  // namespace game
