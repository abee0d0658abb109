#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {
class AudioSource;
}

namespace game {

class MainMenu;
class RotateCamWithTouch;

// The menus' touch area for focus mode. A drag that lasts 0.25 s hides the
// menu behind the orbit camera; every drag moves the orbit; two seconds after
// the finger lifts the menu comes back, unless a new drag starts first.
class CameraDrag : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr double kEnterDelay = 0.25;
  static constexpr double kReturnDelay = 2.0;

  const char* KindName() const override { return "CameraDrag"; }

  engine::Ref<RotateCamWithTouch> cam;
  engine::Ref<MainMenu> menu;
  engine::Ref<engine::AudioSource> dragsound;
  engine::RoutineHandle delayedActivationCoroutine;  // the pending return to the menu
  engine::RoutineHandle delayedOnBeginCoroutine;     // the pending entry into focus mode

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnDisable() override;

  // Leaves focus mode now.
  void DragEndCAll();
  // Cancels a pending return to the menu.
  void EndDelayCOroutine();

  bool returnPending() const { return returnPending_; }

 private:
  engine::Routine DelayedOnBegin();
  engine::Routine DelayedActivation(double delay);
  void StartReturn(double delay);
  void SetFocus(bool value);

  bool returnPending_ = false;
  bool beginPending_ = false;
};

}  // namespace game
