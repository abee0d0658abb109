/*
 * Counts the colliders carrying the tag and signals when the count leaves zero or returns to it.
 */
#include "platform/physics/trigger_events.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace engine {

void TriggerEvents::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tag)) return;
  if (inside_++ == 0) onEnter.Invoke();
}

void TriggerEvents::OnTriggerExit(Collider& other) {
  // The zero check keeps an exit that arrives after OnDisable cleared the count from making it
  // negative.
  if (!other.gameObject().CompareTag(tag) || inside_ == 0) return;
  if (--inside_ == 0) onExit.Invoke();
}

}  // namespace engine
