#pragma once

#include "platform/core/component.h"

namespace game {

// The price tag of a bus model; data only.
class VehicleProperty : public engine::Component {
 public:
  const char* KindName() const override { return "VehicleProperty"; }

  int Price = 0;
};

}  // namespace game
