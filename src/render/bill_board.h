#pragma once

#include "platform/core/component.h"

namespace game {

// Turns its object the same way as the main camera every frame.
class BillBoard : public engine::Component {
 public:
  const char* KindName() const override { return "BillBoard"; }

  void Update() override;
};

}  // namespace game
