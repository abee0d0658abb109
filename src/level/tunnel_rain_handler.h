#pragma once

// A tunnel's zone: the bus's rain stops inside and starts again on the way out.

#include "platform/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class TunnelRainHandler : public engine::Component {
 public:
  const char* KindName() const override { return "TunnelRainHandler"; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ShowBusRain(engine::Collider& other, bool shown);
};

}  // namespace game
