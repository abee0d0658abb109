/*
 * Forwards a play, restart, pause or kill to the tweens that share an id. Each public call first
 * builds a list with Find, over the loaded scenes or below a root, and then runs one member
 * function on each entry through Apply. No state is kept between calls, so each one searches
 * afresh.
 */
#include "platform/packages/tweens/tweens.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/tweens/tween_animation.h"

#include <string>

namespace engine {

namespace {

using Action = void (TweenAnimation::*)();

// Filters its own copy of the list. An empty id matches nothing, which keeps tweens that were
// never given an id from being driven all together.
std::vector<TweenAnimation*> Matching(std::vector<TweenAnimation*> all, std::string_view id) {
  std::erase_if(all, [&](const TweenAnimation* t) { return id.empty() || t->IsPendingDestroy() || t->id != id; });
  return all;
}

// The count is of tweens reached, not changed: playing a completed tween does nothing but still
// counts.
int Apply(const std::vector<TweenAnimation*>& tweens, std::string_view id, Action action, const char* verb) {
  if (tweens.empty()) {
    Log::Warning(std::string("Tweens: no tween with id '") + std::string(id) + "' to " + verb);
    return 0;
  }
  for (TweenAnimation* t : tweens) (t->*action)();
  return static_cast<int>(tweens.size());
}

}  // namespace

std::vector<TweenAnimation*> Tweens::Find(std::string_view id) {
  return Matching(FindObjectsOfType<TweenAnimation>(true), id);
}

std::vector<TweenAnimation*> Tweens::Find(GameObject& root, std::string_view id) {
  return Matching(root.GetComponentsInChildren<TweenAnimation>(true), id);
}

int Tweens::Play(std::string_view id) { return Apply(Find(id), id, &TweenAnimation::Play, "play"); }
int Tweens::Restart(std::string_view id) { return Apply(Find(id), id, &TweenAnimation::Restart, "restart"); }
int Tweens::Pause(std::string_view id) { return Apply(Find(id), id, &TweenAnimation::Pause, "pause"); }
int Tweens::Kill(std::string_view id) { return Apply(Find(id), id, &TweenAnimation::Kill, "kill"); }

int Tweens::Play(GameObject& root, std::string_view id) {
  return Apply(Find(root, id), id, &TweenAnimation::Play, "play");
}
int Tweens::Restart(GameObject& root, std::string_view id) {
  return Apply(Find(root, id), id, &TweenAnimation::Restart, "restart");
}
int Tweens::Pause(GameObject& root, std::string_view id) {
  return Apply(Find(root, id), id, &TweenAnimation::Pause, "pause");
}
int Tweens::Kill(GameObject& root, std::string_view id) {
  return Apply(Find(root, id), id, &TweenAnimation::Kill, "kill");
}

}  // namespace engine
