#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class GameObject;
class Graphic;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // position in draw order: later draws on top
};

// Finds the UI graphics under a screen point. A target is an active, enabled
// Graphic with raycastTarget set, on an enabled canvas, that no canvas group
// lets the pointer through. Topmost means the highest canvas sorting order,
// then the latest in depth-first draw order (children over their parents,
// later siblings over earlier ones).
class UiRaycaster {
 public:
  // Every target under the point, topmost first. Screen pixels, origin bottom-left.
  static std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPosition);
  // The object of the topmost target, or null.
  static GameObject* RaycastTop(glm::vec2 screenPosition);
  // Whether the graphic takes the pointer at all, wherever it is.
  static bool IsTarget(const Graphic& graphic);
};

}  // namespace engine
