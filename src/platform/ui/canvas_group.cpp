/*
 * Combines the canvas groups on an object and its ancestors. The queries share one upward walk:
 * alpha multiplies over the whole walk, while the other two stop at the nearest group that says
 * no.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

#include <glm/glm.hpp>

#include <cmath>

namespace engine {

namespace {
// Calls visit on each enabled group from the object upwards; visit returns
// false to stop early.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool ignoreParents = false;
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      // A skipped group also loses its say over whether the walk goes on to the parents.
      if (!group->enabled() || group->IsPendingDestroy()) continue;
      if (!visit(*group)) return;
      // The flag takes effect only after the remaining groups on the same object have been
      // visited.
      ignoreParents |= group->ignoreParentGroups;
    }
    if (ignoreParents) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25; a non-finite alpha counts as 1.
    alpha *= std::isfinite(g.alpha) ? glm::clamp(g.alpha, 0.f, 1.f) : 1.f;
    return true;
  });
  return alpha;
}

const CanvasGroup* CanvasGroup::FirstNotInteractable(const GameObject& object) {
  const CanvasGroup* found = nullptr;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.interactable) found = &g;
    return found == nullptr;
  });
  return found;
}

const CanvasGroup* CanvasGroup::FirstNotBlockingRaycasts(const GameObject& object) {
  const CanvasGroup* found = nullptr;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) found = &g;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
