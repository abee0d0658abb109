/*
 * Invokes a signal when a collider whose object carries either of two tags enters; nothing is
 * remembered, so each such entry invokes it again.
 */
#include "level/ai_train_triggerevent.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace game {

void AiTrainTriggerevent::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.CompareTag(kAiTag) || o.CompareTag(kAiParallelTag)) onTriggerEnter.Invoke();
}

}  // namespace game
