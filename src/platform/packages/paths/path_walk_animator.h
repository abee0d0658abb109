#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <string>

namespace engine {

class Animator;
class PathMover;

// Plays a walk state on an Animator while a PathMover walks, and an idle
// state when it stands still. The mover is the one on this object and the
// animator the first on this object or its children, unless given. A state
// is played when the walking changes (and on enable), so other code may play
// its own states while the walker stands still. Disabling it leaves the
// animator as it is.
class PathWalkAnimator : public Component {
 public:
  const char* KindName() const override { return "PathWalkAnimator"; }

  Ref<PathMover> mover;
  Ref<Animator> animator;
  std::string walkState = "Walk";
  std::string idleState = "Idle";

  void OnEnable() override;
  void LateUpdate() override;

 private:
  enum class Shown { Nothing, Walk, Idle };
  void Refresh();

  Shown shown_ = Shown::Nothing;
  bool warned_ = false;
};

}  // namespace engine
