#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

enum class SelectionState { Normal, Pressed, Disabled };

// Base of the controls the player presses: buttons, sliders, toggles. It
// keeps the pressed state and the tint a renderer multiplies into the target
// graphic's colour (the graphic's own colour stays the game's to set).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  const char* KindName() const override { return "Selectable"; }

  bool interactable = true;
  glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  Ref<Graphic> targetGraphic;  // the Graphic on this object when not set

  // Its own flag and every canvas group above allow it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  SelectionState state() const;
  glm::vec4 tintColor() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
