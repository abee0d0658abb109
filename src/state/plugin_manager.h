#pragma once

#include "platform/core/component.h"

namespace game {

// Asks for the notification permission at every launch while it is missing.
// Its object survives scene loads.
class PluginManager final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  const char* KindName() const override { return "PluginManager"; }
};

}  // namespace game
