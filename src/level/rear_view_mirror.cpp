#include "level/rear_view_mirror.h"

#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/packages/vehicle/vehicle_camera.h"

#include <algorithm>

namespace game {

bool RearViewMirror::ShouldShow() const {
  if (!mirrorCamera || !mirrorCamera->gameObject().activeInHierarchy()) return false;
  if (showWhileShown && !showWhileShown->activeInHierarchy()) return false;
  for (const auto& o : hideWhileShown)
    if (o && o->activeInHierarchy()) return false;
  // Only the driving camera's own views have a mirror: not the level's
  // static view, nor a cut scene's camera.
  const engine::VehicleCamera* view = engine::VehicleCamera::ActivePlayerCamera();
  if (!view || !view->gameObject().activeInHierarchy()) return false;
  return view->cameraMode() == engine::VehicleCamera::kChaseMode ||
         view->cameraMode() == engine::VehicleCamera::kDriverMode;
}

void RearViewMirror::Update() {
  shown_ = ShouldShow();
  if (picture && picture->activeSelf() != shown_) picture->SetActive(shown_);
  if (!mirrorCamera) return;
  // Between its frames the texture keeps the last picture drawn.
  const bool draw = shown_ && frame_ % std::max(1, renderEvery) == 0;
  frame_ = shown_ ? frame_ + 1 : 0;
  if (mirrorCamera->enabled() != draw) mirrorCamera->SetEnabled(draw);
  if (draw) ++framesDrawn_;
}

void RearViewMirror::OnDisable() {
  shown_ = false;
  if (mirrorCamera && mirrorCamera->enabled()) mirrorCamera->SetEnabled(false);
}

}  // namespace game
