/*
 * Turns drags into focus mode through two delayed routines, one entering it and one returning to
 * the menu. A new drag cancels a pending return, and lifting the finger cancels a pending entry.
 * Each routine clears its pending flag just before it switches the panel.
 */
#include "menus/camera_drag.h"

#include "menus/main_menu.h"
#include "menus/rotate_cam_with_touch.h"
#include "platform/media/audio_source.h"

namespace game {

void CameraDrag::OnBeginDrag(engine::PointerEventData&) {
  // A drag within the return delay keeps focus mode: no second sound, no re-entry.
  if (returnPending_) {
    EndDelayCOroutine();
    return;
  }
  if (beginPending_) StopRoutine(delayedOnBeginCoroutine);
  beginPending_ = true;
  delayedOnBeginCoroutine = StartRoutine(DelayedOnBegin());
}

engine::Routine CameraDrag::DelayedOnBegin() {
  if (engine::AudioSource* sound = dragsound.get()) sound->Play();
  co_await engine::WaitForSeconds(kEnterDelay);
  beginPending_ = false;
  SetFocus(true);
}

void CameraDrag::OnDrag(engine::PointerEventData& data) {
  if (RotateCamWithTouch* orbit = cam.get()) orbit->OnDrag(data);
}

// A lift within 0.25 s stops the entry, yet the return is still scheduled and switches focus off
// two seconds later.
void CameraDrag::OnEndDrag(engine::PointerEventData&) {
  if (beginPending_) {
    StopRoutine(delayedOnBeginCoroutine);
    beginPending_ = false;
  }
  StartReturn(kReturnDelay);
}

void CameraDrag::OnDisable() {
  beginPending_ = false;
  returnPending_ = false;
}

void CameraDrag::DragEndCAll() {
  EndDelayCOroutine();
  StartReturn(0.0);
}

void CameraDrag::EndDelayCOroutine() {
  if (!returnPending_) return;
  StopRoutine(delayedActivationCoroutine);
  returnPending_ = false;
}

void CameraDrag::StartReturn(double delay) {
  EndDelayCOroutine();
  // Set before the routine starts, because with a delay of 0 the routine clears the flag without
  // ever waiting.
  returnPending_ = true;
  delayedActivationCoroutine = StartRoutine(DelayedActivation(delay));
}

engine::Routine CameraDrag::DelayedActivation(double delay) {
  if (delay > 0.0) co_await engine::WaitForSeconds(delay);
  returnPending_ = false;
  SetFocus(false);
}

void CameraDrag::SetFocus(bool value) {
  if (MainMenu* m = menu.get()) m->ActiveFocusPanel(value);
}

}  // namespace game
