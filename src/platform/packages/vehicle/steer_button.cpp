/*
 * Steers by the sum of the held buttons under one parent, worked out afresh on each accepted
 * press, release or disable. The handlers change held_ before they call Write, because Write reads
 * that flag from the siblings and this button alike.
 */
#include "platform/packages/vehicle/steer_button.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/player_driver.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SteerButton::OnPointerDown(PointerEventData& data) {
  if (held_ || !CanvasGroup::EffectiveInteractable(gameObject())) return;
  held_ = true;
  pointerId_ = data.pointerId;
  Write();
}

void SteerButton::OnPointerUp(PointerEventData& data) {
  if (!held_ || data.pointerId != pointerId_) return;
  held_ = false;
  Write();
}

void SteerButton::OnDisable() {
  if (!held_) return;
  held_ = false;
  Write();
}

void SteerButton::Write() {
  float steer = 0.f;
  const GameObject* parent = gameObject().parent();
  // Left -1 and right 1 give 0; when right lifts, the sum is -1 again.
  if (parent) {
    for (const auto& sibling : parent->children())
      for (const SteerButton* b : sibling->GetComponents<SteerButton>())
        if (b->held_ && std::isfinite(b->direction)) steer += b->direction;
  } else if (held_ && std::isfinite(direction)) {
    steer = direction;
  }
  // Two held right buttons add up to 2, hence the clamp.
  if (PlayerDriver* d = DrivingControls::DriverFor(gameObject())) d->SetSteer(std::clamp(steer, -1.f, 1.f));
}

}  // namespace engine
