#pragma once

// Plays the animator state named `anim_Name` when the scene starts.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {
class Animator;
}

namespace game {

class PlayAnimationWithNama : public engine::Component {
 public:
  const char* KindName() const override { return "PlayAnimationWithNama"; }

  engine::Ref<engine::Animator> animator;
  std::string anim_Name;

  void Start() override;
};

}  // namespace game
