#pragma once

#include "platform/core/component.h"

namespace game {

// Kept for the second advert network, which is not in the game.
class MaxMediation : public engine::Component {
 public:
  const char* KindName() const override { return "MaxMediation"; }
};

}  // namespace game
