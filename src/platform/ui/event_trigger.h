#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event_data.h"

#include <array>
#include <memory>

namespace engine {

// Pointer events wired to listeners in the scene, one entry per event type.
// An object takes an event type only when its trigger has an entry for it, so
// a trigger listening for presses does not swallow drags meant for a parent.
class EventTrigger : public Component {
 public:
  const char* KindName() const override { return "EventTrigger"; }

  // The entry for an event type, made on first use.
  Signal<PointerEventData&>& Entry(PointerEventType type);
  bool HasEntry(PointerEventType type) const;
  void RemoveEntry(PointerEventType type);
  // Runs the entry's listeners, if there is an entry.
  void Dispatch(PointerEventType type, PointerEventData& data);

 private:
  // Shared so that a listener removing its own entry does not pull the signal
  // from under the running Invoke.
  std::array<std::shared_ptr<Signal<PointerEventData&>>, kPointerEventTypeCount> entries_;
};

}  // namespace engine
