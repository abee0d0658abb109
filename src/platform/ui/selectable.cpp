/*
 * Tracks whether a control is held down and derives its state and tint on request. Only the
 * pressed flag is stored; interactability is recomputed on each query, so canvas group changes
 * show at once.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

SelectionState Selectable::state() const {
  // Disabled outranks Pressed, even while the flag is still set.
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

glm::vec4 Selectable::tintColor() const {
  switch (state()) {
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Disabled: return disabledColor;
    case SelectionState::Normal: break;
  }
  return normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // Unlike the press, the release skips IsInteractable, so a control switched off while held does
  // not stay pressed.
  if (data.button == PointerButton::Left) pressed_ = false;
}

}  // namespace engine
