/*
 * Stamps pointer input with the phase that is to handle it and turns it into hover, press, click
 * and drag events on UI objects. PointerPhase takes the due inputs off the queue and passes them
 * to Process, which looks up the pointer's state and hands over to HandleDown, HandleMove or
 * HandleUp. These raycast, update the hover and send events through PointerEvents, keeping the
 * gesture between inputs in the pointer's event data. Click calls Process directly, so its
 * handlers have run when it returns, while Drag spreads its inputs over later phases through the
 * queue.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/pointer_reach.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_raycaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string Point(glm::vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

// The chain from an object up to its root, as handles: handlers may reparent.
std::vector<Ref<GameObject>> ChainOf(GameObject* o) {
  std::vector<Ref<GameObject>> chain;
  for (; o; o = o->parent()) chain.emplace_back(o);
  return chain;
}

}  // namespace

EventSystem* EventSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSubsystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Install(Engine& engine) {
  if (EventSystem* existing = engine.GetSubsystem<EventSystem>()) return *existing;
  return engine.AddSubsystem<EventSystem>();
}

void EventSystem::SetScreenSize(glm::vec2 pixels) {
  // NaN compares false with 0 and infinity counts as positive, so the Finite test is what turns
  // them away.
  if (!Finite(pixels) || pixels.x <= 0.f || pixels.y <= 0.f) {
    Log::Error("EventSystem: screen size " + Point(pixels) + " is not a positive size; keeping " + Point(screenSize_));
    return;
  }
  screenSize_ = pixels;
}

// Gestures in progress end silently: no up, end-drag or exit event is sent.
void EventSystem::Shutdown() {
  queue_.clear();
  pointers_.clear();
  selected_ = nullptr;
}

// ---- input queue ----

void EventSystem::Enqueue(PointerInput input) {
  // A NaN would stay in the pointer's stored position and spoil the next delta too, so it is
  // stopped before the queue.
  if (!Finite(input.position)) {
    Log::Warning("EventSystem: pointer position " + Point(input.position) + " is not a number; input dropped");
    return;
  }
  // upper_bound places the input behind those of the same phase, which keeps queueing order within
  // a phase even when a Drag has filled later ones. With phases 5, 5, 6, 7 queued, a new input for
  // 5 goes in third, before the 6.
  const auto at = std::upper_bound(queue_.begin(), queue_.end(), input.phase,
                                   [](std::uint64_t phase, const PointerInput& q) { return phase < q.phase; });
  queue_.insert(at, input);
}

void EventSystem::QueuePointerDown(glm::vec2 position, PointerButton button, int pointerId) {
  Enqueue({InputKind::Down, position, button, pointerId, phase_ + 1});
}

void EventSystem::QueuePointerMove(glm::vec2 position, int pointerId) {
  Enqueue({InputKind::Move, position, PointerButton::Left, pointerId, phase_ + 1});
}

void EventSystem::QueuePointerUp(glm::vec2 position, PointerButton button, int pointerId) {
  Enqueue({InputKind::Up, position, button, pointerId, phase_ + 1});
}

void EventSystem::PointerPhase() {
  // Counting up first makes the inputs stamped phase_ + 1 since the last phase due now, and puts
  // what handlers queue during the loop one phase later.
  ++phase_;
  // Take this phase's input first: handlers may queue more for later phases.
  const auto end = std::find_if(queue_.begin(), queue_.end(), [&](const PointerInput& q) { return q.phase > phase_; });
  const std::vector<PointerInput> now(queue_.begin(), end);
  queue_.erase(queue_.begin(), end);
  for (const PointerInput& input : now) Process(input);
}

void EventSystem::Process(const PointerInput& input) {
  PointerState& state = StateOf(input.pointerId);
  switch (input.kind) {
    case InputKind::Down:
      if (state.down) return;  // a second button while one is held: ignored
      HandleDown(state, input.position, input.button);
      return;
    case InputKind::Move:
      HandleMove(state, input.position);
      return;
    case InputKind::Up:
      // A release at a new position first counts as a move, so a drag gets its last step before it
      // ends. A held pointer released where it already is skips this and sends no extra Drag.
      if (input.position != state.data.position || !state.down) HandleMove(state, input.position);
      // Releasing a button other than the one that pressed leaves the gesture running.
      if (state.down && state.data.button == input.button) HandleUp(state, input.position);
      // This destroys the object behind state, so nothing may use state afterwards.
      if (input.pointerId != kMousePointerId && !state.down) ForgetPointer(input.pointerId);
      return;
  }
}

EventSystem::PointerState& EventSystem::StateOf(int pointerId) {
  for (auto& s : pointers_)
    if (s->pointerId == pointerId) return *s;
  auto state = std::make_unique<PointerState>();
  state->pointerId = pointerId;
  state->data.pointerId = pointerId;
  pointers_.push_back(std::move(state));
  return *pointers_.back();
}

void EventSystem::ForgetPointer(int pointerId) {
  std::erase_if(pointers_, [&](const auto& s) { return s->pointerId == pointerId; });
}

bool EventSystem::IsPointerDown(int pointerId) const {
  for (const auto& s : pointers_)
    if (s->pointerId == pointerId) return s->down;
  return false;
}

bool EventSystem::AnyPointerDown() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& s) { return s->down; });
}

GameObject* EventSystem::HoveredObject(int pointerId) const {
  for (const auto& s : pointers_)
    if (s->pointerId == pointerId) return s->data.pointerEnter.get();
  return nullptr;
}

// ---- pointer events ----

void EventSystem::HandleDown(PointerState& state, glm::vec2 position, PointerButton button) {
  PointerEventData& d = state.data;
  d.button = button;
  d.delta = {0.f, 0.f};
  d.position = position;
  d.pressPosition = position;
  d.dragging = false;
  d.eligibleForClick = true;

  GameObject* hit = UiRaycaster::RaycastTop(position);
  d.pointerCurrentRaycast = hit;
  // Hover comes before the press, so a finger that has just landed sends its enter events ahead of
  // PointerDown.
  UpdateHover(state, hit);

  const Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  SetSelectedGameObject(selectable ? &selectable->gameObject() : nullptr);

  // The down flag and the press and drag targets are stored before the handler runs, so
  // IsPointerDown and the event data already describe this press.
  state.down = true;
  d.rawPointerPress = hit;
  d.pointerDrag = PointerEvents::FindHandler(hit, PointerEventType::Drag);
  GameObject* press = PointerEvents::FindPressTarget(hit);
  d.pointerPress = press;
  if (press) PointerEvents::Execute(*press, PointerEventType::PointerDown, d);
}

void EventSystem::HandleMove(PointerState& state, glm::vec2 position) {
  PointerEventData& d = state.data;
  // The delta needs the old position, so it is taken before the position is overwritten.
  d.delta = position - d.position;
  d.position = position;
  GameObject* hit = UiRaycaster::RaycastTop(position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(state, hit);
  if (!state.down) return;

  // The distance is measured from the press, not from the last move, so slow movement adds up.
  // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which is exactly
  // 10 away.
  if (!d.dragging && d.pointerDrag && glm::length(position - d.pressPosition) >= dragThreshold) {
    d.dragging = true;
    d.eligibleForClick = false;
    // The drag takes the gesture over: a press held by another object ends here.
    if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
      PointerEvents::Execute(*press, PointerEventType::PointerUp, d);
      // Clearing the press keeps HandleUp from sending a second PointerUp to the same object.
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
    if (GameObject* drag = d.pointerDrag.get()) PointerEvents::Execute(*drag, PointerEventType::BeginDrag, d);
  }
  // The move that starts the drag also gets here, so BeginDrag is followed by a Drag in the same
  // input.
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.get()) PointerEvents::Execute(*drag, PointerEventType::Drag, d);
}

void EventSystem::HandleUp(PointerState& state, glm::vec2 position) {
  PointerEventData& d = state.data;
  GameObject* hit = UiRaycaster::RaycastTop(position);
  d.pointerCurrentRaycast = hit;
  state.down = false;

  GameObject* press = d.pointerPress.get();
  if (press) PointerEvents::Execute(*press, PointerEventType::PointerUp, d);
  // Look the click handler up again: the up handler may have changed the tree.
  press = d.pointerPress.get();
  // A click needs the press target to be the nearest click handler under the release. If a child
  // that takes just PointerDown was pressed inside a clickable parent, the release finds the
  // parent, the two differ and no click is sent.
  if (press && d.eligibleForClick && press == PointerEvents::FindHandler(hit, PointerEventType::PointerClick))
    PointerEvents::Execute(*press, PointerEventType::PointerClick, d);
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.get()) PointerEvents::Execute(*drag, PointerEventType::EndDrag, d);

  // The targets are cleared after the handlers, which can still read them in the event data.
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
  // A lifted finger hovers nothing; the mouse stays where it is.
  UpdateHover(state, state.pointerId == kMousePointerId ? hit : nullptr);
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hovered) {
  PointerEventData& d = state.data;
  GameObject* old = d.pointerEnter.get();
  if (old == hovered) return;
  // Objects both under the old and the new target see neither exit nor enter.
  const std::vector<Ref<GameObject>> oldChain = ChainOf(old);
  const std::vector<Ref<GameObject>> newChain = ChainOf(hovered);
  const auto shared = [](const std::vector<Ref<GameObject>>& chain, GameObject* o) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
  };
  // Stored before the events go out, so a handler that asks HoveredObject gets the new target.
  // Moving from C to its sibling D under B sends an exit to C and an enter to D, and nothing to B.
  d.pointerEnter = hovered;
  for (const Ref<GameObject>& r : oldChain)
    if (GameObject* o = r.get(); o && !shared(newChain, o)) PointerEvents::Execute(*o, PointerEventType::PointerExit, d);
  for (const Ref<GameObject>& r : newChain)
    if (GameObject* o = r.get(); o && !shared(oldChain, o)) PointerEvents::Execute(*o, PointerEventType::PointerEnter, d);
}

// ---- automation ----

ClickResult EventSystem::Click(GameObject& object) {
  ClickResult r = PointerReach::ForClick(object, screenSize_);
  if (!r) return r;
  // A fresh id gives the click its own pointer state, apart from the mouse and from gestures still
  // in progress.
  const int id = nextAutomationPointerId_++;
  Process({InputKind::Down, r.position, PointerButton::Left, id, phase_});
  Process({InputKind::Up, r.position, PointerButton::Left, id, phase_});
  return r;
}

ClickResult EventSystem::Drag(GameObject& object, float dx, float dy, int frames) {
  ClickResult r;
  if (frames < 1) {
    r.error = "drag on '" + object.name + "': frames must be at least 1";
    return r;
  }
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    r.error = "drag on '" + object.name + "': dx and dy must be numbers";
    return r;
  }
  r = PointerReach::ForDrag(object, screenSize_);
  if (!r) return r;
  const int id = nextAutomationPointerId_++;
  const glm::vec2 from = r.position;
  const glm::vec2 by{dx, dy};
  Enqueue({InputKind::Down, from, PointerButton::Left, id, phase_ + 1});
  for (int i = 1; i <= frames; ++i) {
    // Positions are worked out from the start, so rounding does not build up over the frames. With
    // dx 100 and 4 frames the moves land at 25, 50, 75 and 100.
    const glm::vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(frames));
    Enqueue({InputKind::Move, at, PointerButton::Left, id, phase_ + 1 + static_cast<std::uint64_t>(i)});
  }
  // The release shares the last move's phase and is queued behind it. With phase_ at 10 and 4
  // frames, the press comes in phase 11, the moves in 12 to 15 and the release in 15, which makes
  // 5 phases.
  Enqueue({InputKind::Up, from + by, PointerButton::Left, id, phase_ + 1 + static_cast<std::uint64_t>(frames)});
  r.frames = frames + 1;
  return r;
}

}  // namespace engine
