#pragma once

// A zone on the path of AI vehicles (the train, parallel traffic): one
// entering invokes `onTriggerEnter`, which scenes bind to barriers, bells and
// lights.

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace engine {
class Collider;
}

namespace game {

class AiTrainTriggerevent : public engine::Component {
 public:
  static constexpr const char* kAiTag = "AI";
  static constexpr const char* kAiParallelTag = "AIParallel";

  const char* KindName() const override { return "AiTrainTriggerevent"; }

  engine::Signal<> onTriggerEnter;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
