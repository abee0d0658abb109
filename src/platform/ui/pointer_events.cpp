/*
 * Finds the object that takes a pointer event and calls the handlers among its components. Handles
 * is the test behind it: an EventTrigger answers by its entries, other components by the handler
 * interface they implement. FindHandler and FindPressTarget walk up the parents with that test,
 * and Execute delivers to the matching components of one object. Handles and Call list the event
 * types separately, so a new type has to be added to both and to PointerEventTypeName.
 */
#include "platform/ui/pointer_events.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_handlers.h"

#include <exception>
#include <string>
#include <vector>

namespace engine {

const char* PointerEventTypeName(PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerEnter: return "PointerEnter";
    case PointerEventType::PointerExit: return "PointerExit";
    case PointerEventType::PointerDown: return "PointerDown";
    case PointerEventType::PointerUp: return "PointerUp";
    case PointerEventType::PointerClick: return "PointerClick";
    case PointerEventType::BeginDrag: return "BeginDrag";
    case PointerEventType::Drag: return "Drag";
    case PointerEventType::EndDrag: return "EndDrag";
  }
  return "Unknown";
}

namespace {

// Handler is deduced from the method pointer, so a call names the interface once. A component that
// does not implement it is passed over.
template <class Handler>
void Send(Component& c, void (Handler::*method)(PointerEventData&), PointerEventData& data) {
  if (auto* h = dynamic_cast<Handler*>(&c)) (h->*method)(data);
}

// Calls the component's handler method for the event, if it has one.
void Call(Component& c, PointerEventType type, PointerEventData& data) {
  // A trigger is served through its entries alone, in step with Handles, which also tests for a
  // trigger before it looks at interfaces.
  if (auto* trigger = dynamic_cast<EventTrigger*>(&c)) {
    trigger->Dispatch(type, data);
    return;
  }
  switch (type) {
    case PointerEventType::PointerEnter: return Send(c, &IPointerEnterHandler::OnPointerEnter, data);
    case PointerEventType::PointerExit: return Send(c, &IPointerExitHandler::OnPointerExit, data);
    case PointerEventType::PointerDown: return Send(c, &IPointerDownHandler::OnPointerDown, data);
    case PointerEventType::PointerUp: return Send(c, &IPointerUpHandler::OnPointerUp, data);
    case PointerEventType::PointerClick: return Send(c, &IPointerClickHandler::OnPointerClick, data);
    case PointerEventType::BeginDrag: return Send(c, &IBeginDragHandler::OnBeginDrag, data);
    case PointerEventType::Drag: return Send(c, &IDragHandler::OnDrag, data);
    case PointerEventType::EndDrag: return Send(c, &IEndDragHandler::OnEndDrag, data);
  }
}

}  // namespace

bool PointerEvents::Handles(const Component& c, PointerEventType type) {
  if (!c.isActiveAndEnabled() || c.IsPendingDestroy()) return false;
  if (const auto* trigger = dynamic_cast<const EventTrigger*>(&c)) return trigger->HasEntry(type);
  switch (type) {
    case PointerEventType::PointerEnter: return dynamic_cast<const IPointerEnterHandler*>(&c) != nullptr;
    case PointerEventType::PointerExit: return dynamic_cast<const IPointerExitHandler*>(&c) != nullptr;
    case PointerEventType::PointerDown: return dynamic_cast<const IPointerDownHandler*>(&c) != nullptr;
    case PointerEventType::PointerUp: return dynamic_cast<const IPointerUpHandler*>(&c) != nullptr;
    case PointerEventType::PointerClick: return dynamic_cast<const IPointerClickHandler*>(&c) != nullptr;
    case PointerEventType::BeginDrag: return dynamic_cast<const IBeginDragHandler*>(&c) != nullptr;
    case PointerEventType::Drag: return dynamic_cast<const IDragHandler*>(&c) != nullptr;
    case PointerEventType::EndDrag: return dynamic_cast<const IEndDragHandler*>(&c) != nullptr;
  }
  return false;
}

bool PointerEvents::Handles(const GameObject& object, PointerEventType type) {
  for (const auto& c : object.components())
    if (Handles(*c, type)) return true;
  return false;
}

GameObject* PointerEvents::FindHandler(GameObject* start, PointerEventType type) {
  // A null start skips the loop and gives null, so callers can pass a raycast that hit nothing.
  for (GameObject* o = start; o; o = o->parent())
    if (!o->IsPendingDestroy() && Handles(*o, type)) return o;
  return nullptr;
}

GameObject* PointerEvents::FindPressTarget(GameObject* hit) {
  // Both types are tested on an object before moving up, so the nearest taker of either wins.
  // Searching for PointerDown first and clicks second would let a distant parent's PointerDown
  // beat a nearer click handler.
  for (GameObject* o = hit; o; o = o->parent())
    if (!o->IsPendingDestroy() &&
        (Handles(*o, PointerEventType::PointerDown) || Handles(*o, PointerEventType::PointerClick)))
      return o;
  return nullptr;
}

bool PointerEvents::Execute(GameObject& object, PointerEventType type, PointerEventData& data) {
  // Snapshot: a handler may add, remove or disable components of this object.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.components())
    if (Handles(*c, type)) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    // Checked again because a handler earlier in this loop may have destroyed or disabled this
    // component.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      Call(*c, type, data);
    } catch (const std::exception& e) {
      Log::Error(std::string(PointerEventTypeName(type)) + " handler " + c->KindName() + " on '" + object.name +
                 "' threw: " + e.what());
    } catch (...) {
      Log::Error(std::string(PointerEventTypeName(type)) + " handler " + c->KindName() + " on '" + object.name +
                 "' threw an unknown exception");
    }
  }
  // True means a handler was found at the start, even if it threw or was disabled before its turn.
  return !targets.empty();
}

GameObject* PointerEvents::ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data) {
  // The event stops at the first object that handles it; parents further up that handle the same
  // type do not get it.
  GameObject* handler = FindHandler(start, type);
  if (handler) Execute(*handler, type, data);
  return handler;
}

}  // namespace engine
