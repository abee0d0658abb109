#pragma once

// A trigger zone's comings and goings for scenes to bind to: onEnter when the
// first collider with the tag comes in, onExit when the last one has left. A
// body made of several colliders counts once.

#include "platform/core/component.h"
#include "platform/core/signal.h"

#include <string>

namespace engine {

class TriggerEvents : public Component {
 public:
  const char* KindName() const override { return "TriggerEvents"; }

  std::string tag = "Player";
  Signal<> onEnter;
  Signal<> onExit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // Switched off, the zone forgets what was inside without telling.
  void OnDisable() override { inside_ = 0; }

  int inside() const { return inside_; }

 private:
  int inside_ = 0;
};

}  // namespace engine
