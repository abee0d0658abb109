#pragma once

#include "platform/ui/pointer_event_data.h"

namespace engine {

class Component;
class GameObject;

const char* PointerEventTypeName(PointerEventType type);

// Delivery of pointer events to the handler interfaces and event triggers of
// an object. Only active, enabled components take events. A handler that
// throws is logged and the others still run: a faulty button never takes the
// frame down.
class PointerEvents {
 public:
  static bool Handles(const Component& component, PointerEventType type);
  static bool Handles(const GameObject& object, PointerEventType type);
  // The object itself, or its nearest parent, that handles the event; null if none.
  static GameObject* FindHandler(GameObject* start, PointerEventType type);
  // Sends the event to every handler on the object; false when it has none.
  static bool Execute(GameObject& object, PointerEventType type, PointerEventData& data);
  // The object a press on `hit` goes to: the nearest one, from the hit up,
  // that takes presses or clicks. Only it gets the pointer down, and only it
  // can be clicked by the release.
  static GameObject* FindPressTarget(GameObject* hit);
  // FindHandler then Execute; the object that took the event, or null.
  static GameObject* ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data);
};

}  // namespace engine
