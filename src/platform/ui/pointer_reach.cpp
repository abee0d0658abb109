/*
 * Works out whether a simulated pointer could press or drag an object and at which screen point,
 * or gives a readable reason why not. The checks run in sequence and the first failure is
 * returned. Their order matters: the later code dereferences the RectTransform and canvas without
 * testing them, because CheckReachable has already proved that both exist. Once the checks pass,
 * UiRaycaster decides what is topmost at the chosen point. Nothing is stored between calls.
 */
#include "platform/ui/pointer_reach.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_raycaster.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {

std::string Quoted(const GameObject& o) { return "'" + o.name + "'"; }

std::string Point(glm::vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

// Leaves ok at its default of false, so a result made here converts to false and the callers pass
// it straight on.
ClickResult Fail(std::string error, std::string coveredBy = {}) {
  ClickResult r;
  r.error = std::move(error);
  r.coveredBy = std::move(coveredBy);
  return r;
}

// The checks call this without a point, so their position stays at zero; only the final return of
// ForClick or ForDrag carries a real one.
ClickResult Ok(glm::vec2 at = {}) {
  ClickResult r;
  r.ok = true;
  r.position = at;
  return r;
}

// Whether the object has something that takes clicks, active or not.
bool HasClickHandler(const GameObject& object) {
  // Disabled components count too, so a disabled Selectable that takes clicks gets past this test
  // and receives the more exact "is disabled" message from CheckInteractable.
  for (const auto& c : object.components()) {
    if (c->IsPendingDestroy()) continue;
    if (dynamic_cast<const IPointerClickHandler*>(c.get())) return true;
    // An EventTrigger takes clicks only if it has a PointerClick entry, so its mere presence is
    // not enough.
    if (const auto* t = dynamic_cast<const EventTrigger*>(c.get()); t && t->HasEntry(PointerEventType::PointerClick))
      return true;
  }
  return false;
}

ClickResult CheckActive(const GameObject& object) {
  if (object.IsPendingDestroy()) return Fail(Quoted(object) + " is being destroyed");
  if (object.activeInHierarchy()) return Ok();
  if (!object.activeSelf()) return Fail(Quoted(object) + " is inactive");
  // The object's own flag is on here, so the cause lies above it. The walk stops at the nearest
  // inactive ancestor and relies on there being one.
  const GameObject* off = object.parent();
  while (off->activeSelf()) off = off->parent();
  return Fail(Quoted(object) + " is inactive: its parent " + Quoted(*off) + " is inactive");
}

ClickResult CheckInteractable(const GameObject& object) {
  // Every live Selectable on the object must pass, and the first that does not supplies the
  // message. Canvas groups are consulted only afterwards, so the object's own settings are
  // reported before inherited ones.
  for (const Selectable* s : object.GetComponents<Selectable>()) {
    if (s->IsPendingDestroy()) continue;
    if (!s->enabled()) return Fail(Quoted(object) + ": its " + s->KindName() + " is disabled");
    if (!s->interactable) return Fail(Quoted(object) + " is not interactable");
  }
  if (const CanvasGroup* g = CanvasGroup::FirstNotInteractable(object))
    return Fail(Quoted(object) + " is not interactable: the canvas group on " + Quoted(g->gameObject()) +
                " has interactable off");
  return Ok();
}

// Blocked, off the canvas or without area: a pointer could never reach it.
ClickResult CheckReachable(const GameObject& object, glm::vec2 screen) {
  if (const CanvasGroup* g = CanvasGroup::FirstNotBlockingRaycasts(object))
    return Fail(Quoted(object) + " is blocked by the canvas group on " + Quoted(g->gameObject()) +
                " (blocksRaycasts off)");
  const RectTransform* rt = object.GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return Fail(Quoted(object) + " is not on a canvas (no RectTransform under a Canvas)");
  // For a canvas nested in another, both the nearest one and the root have to be enabled.
  if (!canvas->isActiveAndEnabled() || !canvas->rootCanvas().isActiveAndEnabled())
    return Fail(Quoted(object) + " is on a disabled canvas");
  const UiRect rect = rt->WorldRect();
  // Written as a negated "greater than" so that a NaN size is rejected as well as a zero one.
  if (!(rect.width() > 0.f && rect.height() > 0.f)) return Fail(Quoted(object) + " has an empty rect");
  const glm::vec2 lo = canvas->CanvasToScreen(rect.min);
  const glm::vec2 hi = canvas->CanvasToScreen(rect.max);
  // Fails only when the whole rect lies outside the screen. With one pixel per canvas unit, a rect
  // from x = -30 to 10 passes although its centre is at -10; ForClick then rejects that centre,
  // while ForDrag can still find a point.
  if (hi.x < 0.f || hi.y < 0.f || lo.x > screen.x || lo.y > screen.y)
    return Fail(Quoted(object) + " is off screen at " + Point(canvas->CanvasToScreen(rect.center())));
  return Ok();
}

bool OnScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0.f && p.y >= 0.f && p.x <= screen.x && p.y <= screen.y; }

glm::vec2 ScreenCentre(const GameObject& object) {
  // Needs a RectTransform under a canvas, so call it only after CheckReachable has succeeded.
  const RectTransform& rt = *object.GetComponent<RectTransform>();
  return rt.canvas()->CanvasToScreen(rt.WorldRect().center());
}

}  // namespace

ClickResult PointerReach::ForClick(const GameObject& object, glm::vec2 screen) {
  if (!HasClickHandler(object)) return Fail(Quoted(object) + " has no Button");
  if (ClickResult r = CheckActive(object); !r) return r;
  if (ClickResult r = CheckInteractable(object); !r) return r;
  if (ClickResult r = CheckReachable(object, screen); !r) return r;

  const glm::vec2 centre = ScreenCentre(object);
  if (!OnScreen(centre, screen)) return Fail(Quoted(object) + " has its centre off screen at " + Point(centre));
  GameObject* hit = UiRaycaster::RaycastTop(centre);
  if (!hit) return Fail(Quoted(object) + " has no raycast target at its centre " + Point(centre));
  // The hit is often a child, such as a label on a button, so the objects that would take the
  // press and the click are compared, not the hit itself. Both must be this object, or the click
  // would land elsewhere.
  if (PointerEvents::FindPressTarget(hit) != &object ||
      PointerEvents::FindHandler(hit, PointerEventType::PointerClick) != &object)
    return Fail(Quoted(object) + " is covered by " + Quoted(*hit) + " at " + Point(centre), hit->name);
  return Ok(centre);
}

ClickResult PointerReach::ForDrag(const GameObject& object, glm::vec2 screen) {
  if (ClickResult r = CheckActive(object); !r) return r;
  // An object without a Selectable skips this check entirely, including the canvas groups'
  // interactable flag.
  if (!object.GetComponents<Selectable>().empty())
    if (ClickResult r = CheckInteractable(object); !r) return r;
  if (ClickResult r = CheckReachable(object, screen); !r) return r;

  const RectTransform& rt = *object.GetComponent<RectTransform>();
  const Canvas& canvas = *rt.canvas();
  const UiRect rect = rt.WorldRect();
  const glm::vec2 centre = canvas.CanvasToScreen(rect.center());
  // The centre goes first so that it wins whenever it works. The 25 grid points follow row by row
  // from the bottom, left to right, inset by a tenth of the rect. For the rect from x = -30 to 10,
  // the fraction 0.9 gives x = 6, which is on screen.
  std::vector<glm::vec2> candidates{centre};
  for (float fy : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
    for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
      candidates.push_back(canvas.CanvasToScreen(rect.min + rect.size() * glm::vec2(fx, fy)));
  for (const glm::vec2& p : candidates) {
    if (!OnScreen(p, screen)) continue;
    const GameObject* hit = UiRaycaster::RaycastTop(p);
    if (hit && (hit == &object || hit->IsChildOf(object))) return Ok(p);
  }
  // No candidate worked, so the centre is cast again just to name what is there in the message.
  const GameObject* onTop = UiRaycaster::RaycastTop(centre);
  if (!onTop) return Fail(Quoted(object) + " has no raycast target to drag on");
  return Fail(Quoted(object) + " is covered by " + Quoted(*onTop) + " at " + Point(centre), onTop->name);
}

}  // namespace engine
