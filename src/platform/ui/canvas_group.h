#pragma once

#include "platform/core/component.h"

namespace engine {

class GameObject;

// Fades and switches input for a whole subtree. The effective values of an
// object combine every enabled group from the object up through its parents:
// alphas multiply, and one group with interactable or blocksRaycasts off turns
// it off below. A group with ignoreParentGroups ends the walk at itself.
class CanvasGroup : public Component {
 public:
  const char* KindName() const override { return "CanvasGroup"; }

  float alpha = 1.f;
  bool interactable = true;    // off: selectables below take no clicks or drags
  bool blocksRaycasts = true;  // off: the pointer passes through to what is below
  bool ignoreParentGroups = false;

  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object) { return !FirstNotInteractable(object); }
  static bool EffectiveBlocksRaycasts(const GameObject& object) { return !FirstNotBlockingRaycasts(object); }
  // The nearest group that makes the object non-interactable (or let the
  // pointer through), or null: for messages that name the culprit.
  static const CanvasGroup* FirstNotInteractable(const GameObject& object);
  static const CanvasGroup* FirstNotBlockingRaycasts(const GameObject& object);
};

}  // namespace engine
