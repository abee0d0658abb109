/*
 * Passes enable changes and routine calls on to the current engine. Without one, the enabled flag
 * still changes but no routine starts.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (Engine* e = Engine::Current()) e->OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* e = Engine::Current();
  if (!e) return {};
  if (!gameObject_->activeInHierarchy() || IsPendingDestroy()) {
    Log::Warning("routine not started: '" + gameObject_->name + "' is inactive");
    return {};
  }
  // Registered under both the component and its object, so stopping by either one ends it.
  return e->routines.Start(std::move(routine), this, gameObject_);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->routines.Stop(handle);
  // Cleared even without an engine, so the caller keeps no stale handle.
  handle = {};
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->routines.StopAllOf(this);
}

}  // namespace engine
