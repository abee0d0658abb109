#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// The events a pointer produces, in the order an EventTrigger lists them.
enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
};
inline constexpr int kPointerEventTypeCount = 8;
static_assert(static_cast<int>(PointerEventType::EndDrag) + 1 == kPointerEventTypeCount);

enum class PointerButton { Left, Right, Middle };

// What a handler learns about the pointer. Positions and deltas are in screen
// pixels with the origin at the bottom-left corner, y up (see EventSystem).
struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, 0 and up touches
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // since the previous event of this pointer
  glm::vec2 pressPosition{0.f};
  bool dragging = false;
  bool eligibleForClick = false;

  Ref<GameObject> pointerCurrentRaycast;  // topmost target under the pointer now
  Ref<GameObject> pointerEnter;           // object the pointer hovers
  Ref<GameObject> rawPointerPress;        // target hit when pressed
  Ref<GameObject> pointerPress;           // object that took the press
  Ref<GameObject> pointerDrag;            // object that takes the drag
};

}  // namespace engine
