/*
 * Finds the graphics under a screen point, topmost first, by testing each graphic in the running
 * engine. IsTarget filters out those that cannot take input, and RaycastAll relies on it having
 * checked the canvas and RectTransform before it dereferences them. Without a current engine the
 * result is empty, and RaycastTop returns null.
 */
#include "platform/ui/ui_raycaster.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace engine {

bool UiRaycaster::IsTarget(const Graphic& g) {
  if (!g.raycastTarget || !g.isActiveAndEnabled() || g.IsPendingDestroy()) return false;
  // Destroyed objects leave at the end of the frame but take no more input.
  for (const GameObject* o = &g.gameObject(); o; o = o->parent())
    if (o->IsPendingDestroy()) return false;
  const Canvas* canvas = g.canvas();
  if (!canvas || !canvas->isActiveAndEnabled() || !canvas->rootCanvas().isActiveAndEnabled()) return false;
  if (!g.rectTransform()) return false;
  return CanvasGroup::EffectiveBlocksRaycasts(g.gameObject());
}

std::vector<UiRaycastHit> UiRaycaster::RaycastAll(glm::vec2 screenPosition) {
  std::vector<UiRaycastHit> hits;
  Engine* engine = Engine::Current();
  if (!engine) return hits;
  // FindObjectsOfType walks every scene depth first: that is the draw order.
  const std::vector<Graphic*> graphics = engine->FindObjectsOfType<Graphic>();
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    const Graphic& g = *graphics[i];
    if (!IsTarget(g)) continue;
    const Canvas& canvas = *g.canvas();
    if (!g.rectTransform()->WorldRect().Contains(canvas.ScreenToCanvas(screenPosition))) continue;
    // The index in draw order serves as the depth, so a graphic drawn later has a higher one.
    hits.push_back(UiRaycastHit{graphics[i], canvas.effectiveSortingOrder(), static_cast<int>(i)});
  }
  std::sort(hits.begin(), hits.end(), [](const UiRaycastHit& a, const UiRaycastHit& b) {
    // Sorting order beats depth: order 1 at depth 2 comes before order 0 at depth 9. Depths are
    // unique, so no ties remain.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

GameObject* UiRaycaster::RaycastTop(glm::vec2 screenPosition) {
  const std::vector<UiRaycastHit> hits = RaycastAll(screenPosition);
  return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

}  // namespace engine
