#pragma once

#include "platform/core/component.h"

namespace game {

// Kept for a further advert network, which is not in the game.
class FurtherMediation : public engine::Component {
 public:
  const char* KindName() const override { return "FurtherMediation"; }
};

}  // namespace game
