#pragma once

#include "platform/core/component.h"

namespace game {

// An object the scene can switch off through one of its events.
class Custom_tRaffic : public engine::Component {
 public:
  const char* KindName() const override { return "Custom_tRaffic"; }

  void Traffic_Off();
};

}  // namespace game
