/*
 * Keeps a signal of listeners per pointer event type, made when first asked for, and invokes it on
 * Dispatch.
 */
#include "platform/ui/event_trigger.h"

namespace engine {

namespace {
std::size_t Slot(PointerEventType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kPointerEventTypeCount ? static_cast<std::size_t>(i) : 0;
}
}  // namespace

Signal<PointerEventData&>& EventTrigger::Entry(PointerEventType type) {
  auto& slot = entries_[Slot(type)];
  // Asking for an entry is enough to make HasEntry true, so the object takes that event even
  // before a listener is added.
  if (!slot) slot = std::make_shared<Signal<PointerEventData&>>();
  return *slot;
}

bool EventTrigger::HasEntry(PointerEventType type) const { return entries_[Slot(type)] != nullptr; }

void EventTrigger::RemoveEntry(PointerEventType type) { entries_[Slot(type)].reset(); }

void EventTrigger::Dispatch(PointerEventType type, PointerEventData& data) {
  const std::shared_ptr<Signal<PointerEventData&>> signal = entries_[Slot(type)];
  if (signal) signal->Invoke(data);
}

}  // namespace engine
