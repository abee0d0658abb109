/*
 * Polls the mover each late update and plays the walk or idle state only when the answer differs
 * from the one last shown.
 */
#include "platform/packages/paths/path_walk_animator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/packages/paths/path_mover.h"

namespace engine {

void PathWalkAnimator::OnEnable() {
  // Forgetting the last state makes Refresh play one on every enable, even when the mover's state
  // is unchanged.
  shown_ = Shown::Nothing;
  Refresh();
}

void PathWalkAnimator::LateUpdate() { Refresh(); }

void PathWalkAnimator::Refresh() {
  if (!mover) mover = gameObject().GetComponent<PathMover>();
  if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
  if (!mover || !animator) {
    if (!warned_)
      Log::Warning("PathWalkAnimator '" + gameObject().name + "' needs a PathMover on its object and an Animator on it or a child");
    warned_ = true;
    return;
  }
  const Shown want = mover->isMoving() ? Shown::Walk : Shown::Idle;
  if (want == shown_) return;
  shown_ = want;
  animator->Play(want == Shown::Walk ? walkState : idleState);
}

}  // namespace engine
