#pragma once

// A zone of heavy rain: while the bus is inside, drops run down the screen.

#include "platform/core/component.h"

namespace engine {
class Collider;
}

namespace game {

class ScreenDropsHandler : public engine::Component {
 public:
  const char* KindName() const override { return "ScreenDropsHandler"; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ShowDrops(engine::Collider& other, bool shown);
};

}  // namespace game
