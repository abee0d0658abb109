#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

class GameObject;

// The answer of the automation helpers: ok with the screen point the pointer
// uses, or why not.
struct ClickResult {
  bool ok = false;
  std::string error;        // names the object and the reason
  std::string coveredBy;    // the object on top, when another target covers it
  glm::vec2 position{0.f};  // screen pixels
  int frames = 0;           // frames a queued gesture takes to finish
  explicit operator bool() const { return ok; }
};

// Whether, and where, a pointer can reach an object, checked in the order a
// tester would ask: is there something to press, is it active, interactable,
// not let through by a canvas group, on a canvas and on screen, and is it the
// topmost target where the pointer goes.
class PointerReach {
 public:
  // The centre of the object's rect, where a press and release click it.
  static ClickResult ForClick(const GameObject& object, glm::vec2 screenSize);
  // A point where the object, or one of its children, is the topmost target:
  // its centre, or else the first such point of a grid over its rect.
  static ClickResult ForDrag(const GameObject& object, glm::vec2 screenSize);
};

}  // namespace engine
