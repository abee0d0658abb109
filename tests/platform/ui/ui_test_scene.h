#pragma once

// A canvas over the default 1920x1080 screen and helpers to lay out rects and
// to press the pointer, shared by the UI tests.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::uitest {

// Places a rect at `min` (its bottom-left corner, relative to the parent
// rect's bottom-left corner) with the given size.
inline RectTransform* Place(GameObject* o, glm::vec2 min, glm::vec2 size) {
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
  rt->anchoredPosition = min;
  rt->sizeDelta = size;
  return rt;
}

// Appends "kind:object" for every pointer event it receives.
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  explicit Probe(std::vector<std::string>* out) : out_(out) {}
  const char* KindName() const override { return "Probe"; }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& d) override {
    Note("drag");
    dragged += d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  glm::vec2 dragged{0.f};

 private:
  void Note(const char* what) { out_->push_back(std::string(what) + ":" + gameObject().name); }
  std::vector<std::string>* out_;
};

class UiScene {
 public:
  UiScene() : events(EventSystem::Install(engine)) {
    engine.log.echo = false;
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
  }

  // An object with an Image over the given rect of its parent.
  GameObject* AddImage(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
    Place(o, min, size);
    o->AddComponent<Image>();
    return o;
  }

  // A button with an image, counting its clicks.
  Button* AddButton(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
    GameObject* o = AddImage(name, parent, min, size);
    auto* b = o->AddComponent<Button>();
    b->onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60.0);
  }

  // Press and release at one point, handled in the next frame.
  void Tap(glm::vec2 at) {
    events.QueuePointerDown(at);
    events.QueuePointerUp(at);
    Step();
  }

  // Press at `from`, move to `to` in `moves` frames, release there.
  void Swipe(glm::vec2 from, glm::vec2 to, int moves) {
    events.QueuePointerDown(from);
    Step();
    for (int i = 1; i <= moves; ++i) {
      events.QueuePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
      Step();
    }
    events.QueuePointerUp(to);
    Step();
  }

  Engine engine;
  EventSystem& events;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
  std::vector<std::string> seen;  // for Probes
};

}  // namespace engine::uitest
