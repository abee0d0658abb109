#pragma once

#include "platform/core/object.h"
#include "platform/core/subsystem.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/pointer_reach.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Turns pointer input into UI events, once per frame in the pointer phase
// (after the fixed steps, before Update).
//
// Coordinates: screen pixels, origin at the bottom-left corner of the screen,
// x to the right, y up (a window flips its mouse y before queueing). Canvases
// convert them with their scale factor; at the default 1920x1080 screen a
// screen pixel is a canvas unit.
//
// Per event: a raycast finds the topmost target under the pointer (see
// UiRaycaster) and the event bubbles from it up the parents to the first
// object that handles it (a handler interface, an EventTrigger entry, a
// Button). A press and release that reach the same click handler make a
// click. Moving dragThreshold pixels from the press, with a drag handler
// under the pointer, starts a drag (begin, drag on each move, end on
// release) and the press no longer becomes a click. Pressing selects the
// control pressed, or clears the selection when none.
//
// Pointer ids: -1 is the mouse, 0 and up are touches. A touch is forgotten
// when it lifts; the mouse keeps hovering.
class EventSystem : public Subsystem {
 public:
  static constexpr int kMousePointerId = -1;

  // The event system of the current engine, or null.
  static EventSystem* Current();
  // The engine's event system, added if it has none.
  static EventSystem& Install(Engine& engine);

  void PointerPhase() override;
  void Shutdown() override;

  glm::vec2 screenSize() const { return screenSize_; }
  // The window's size in pixels; a size that is not positive is refused.
  void SetScreenSize(glm::vec2 pixels);

  float dragThreshold = 10.f;  // screen pixels

  // Handled in order in the next pointer phase.
  void QueuePointerDown(glm::vec2 position, PointerButton button = PointerButton::Left,
                        int pointerId = kMousePointerId);
  void QueuePointerMove(glm::vec2 position, int pointerId = kMousePointerId);
  void QueuePointerUp(glm::vec2 position, PointerButton button = PointerButton::Left, int pointerId = kMousePointerId);
  std::size_t QueuedInputCount() const { return queue_.size(); }

  bool IsPointerDown(int pointerId = kMousePointerId) const;
  bool AnyPointerDown() const;
  // The UI object a pointer is over as of its last event, or null.
  GameObject* HoveredObject(int pointerId = kMousePointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // For the automation driver. Click presses and releases the object at the
  // centre of its rect at once, through the same raycast and events as a
  // pointer; it refuses, saying why, when the object has no Button, is
  // inactive, not interactable, blocked by a canvas group, not on a canvas or
  // covered by another target. Drag queues a press on the object, `frames`
  // moves by (dx, dy) screen pixels in all, and a release: it plays over the
  // next frames + 1 pointer phases. A drag by (0, 0) holds the press that long
  // and then ends as any press does (a click, if the press target takes one).
  ClickResult Click(GameObject& object);
  ClickResult Drag(GameObject& object, float dx, float dy, int frames);

 private:
  enum class InputKind { Down, Move, Up };
  struct PointerInput {
    InputKind kind;
    glm::vec2 position;
    PointerButton button;
    int pointerId;
    std::uint64_t phase;  // the pointer phase that handles it
  };
  struct PointerState {
    int pointerId = kMousePointerId;
    bool down = false;
    PointerEventData data;
  };

  void Enqueue(PointerInput input);
  void Process(const PointerInput& input);
  PointerState& StateOf(int pointerId);
  void ForgetPointer(int pointerId);
  void HandleDown(PointerState& state, glm::vec2 position, PointerButton button);
  void HandleMove(PointerState& state, glm::vec2 position);
  void HandleUp(PointerState& state, glm::vec2 position);
  void UpdateHover(PointerState& state, GameObject* hovered);

  glm::vec2 screenSize_{1920.f, 1080.f};
  std::vector<PointerInput> queue_;  // ordered by phase
  // Boxed: a handler may start another pointer (an automation click) while
  // one is being processed.
  std::vector<std::unique_ptr<PointerState>> pointers_;
  Ref<GameObject> selected_;
  std::uint64_t phase_ = 0;
  int nextAutomationPointerId_ = 1000;
};

}  // namespace engine
